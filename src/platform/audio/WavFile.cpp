/*
 * Walks the chunks of a WAV file in order, taking the sample layout from "fmt " and the length
 * from the size of "data". The format must come first, since the data size means nothing without
 * it.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace Engine {

namespace {
std::uint32_t U32(const unsigned char* p) {
    // Little-endian: bytes 44 AC 00 00 give 0xAC44, or 44100. Widening before the shift keeps the
    // top byte out of an int's sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
} // namespace

bool WavFile::ReadInfo(const std::string& path, Info& info, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::uint32_t blockAlign = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below reach byte 15, so a shorter chunk cannot hold them.
            if (size < 16) break;
            std::vector<unsigned char> fmt(size);
            if (!in.read(reinterpret_cast<char*>(fmt.data()), static_cast<std::streamsize>(size))) break;
            std::uint16_t format = U16(fmt.data());
            if (format != 1 && format != 3 && format != 0xFFFE) {
                error = "not PCM audio (format " + std::to_string(format) + ")";
                return false;
            }
            info.channels = U16(fmt.data() + 2);
            info.frequency = static_cast<int>(U32(fmt.data() + 4));
            blockAlign = U16(fmt.data() + 12);
            info.bitsPerSample = U16(fmt.data() + 14);
            // Zero values are refused here because the length calculation divides by both
            // blockAlign and frequency.
            haveFormat = info.channels > 0 && info.frequency > 0 && blockAlign > 0;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) break;
            // The integer division counts whole sample frames: 176400 bytes at 4 per frame make
            // 44100, which lasts 1.0 second at 44100 Hz.
            info.length = static_cast<double>(size / blockAlign) / info.frequency;
            return true;
        } else {
            in.seekg(size + (size & 1u), std::ios::cur); // chunks are padded to even sizes
        }
        // The format branch read exactly size bytes, so an odd chunk still has its padding byte to
        // skip.
        if ((size & 1u) != 0 && std::memcmp(chunk, "fmt ", 4) == 0) in.seekg(1, std::ios::cur);
    }
    error = haveFormat ? "no data chunk" : "no usable format chunk";
    return false;
}

} // namespace Engine
