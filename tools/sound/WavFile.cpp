/*
 * Packs float samples into a 16-bit mono PCM WAV, assembled in memory as a 44-byte header plus
 * data. The bytes go to a temporary file that is then renamed, so a failed write does not leave a
 * half-written clip under the final name.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace Varnet::Sound {

namespace {

// Lowest byte first, as RIFF requires, whatever the host's byte order.
void PutU32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

void PutU16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFFu));
    out.push_back(static_cast<char>((v >> 8) & 0xFFu));
}

void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool WavFile::Write(const std::string& path, const std::vector<float>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out the tag and the size field themselves: 44 - 8 = 36.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1); // PCM
    PutU16(bytes, 1); // mono
    PutU32(bytes, SampleRate);
    PutU32(bytes, SampleRate * 2);
    PutU16(bytes, 2);
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float s : samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both extremes in range; 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutU16(bytes, static_cast<std::uint16_t>(value));
    }

    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) return false;
    }
    // The block above has closed the stream by now, so its buffer is flushed before the rename.
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace Varnet::Sound
