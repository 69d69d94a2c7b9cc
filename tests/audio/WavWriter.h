/*
 * Builds a whole WAV file in memory, header first and then zero samples, and writes it in one go,
 * so tests need no sound files of their own.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace AudioTests {

// Writes a 16-bit PCM WAV of silence with the given length, for loading tests.
inline void WriteWav(const std::string& path, double seconds, int frequency = 22050, int channels = 1) {
    // Rounds down to whole frames: 0.25 s at 22050 Hz gives 5512.
    auto frames = static_cast<std::uint32_t>(seconds * frequency);
    std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    auto tag = [&](const char* t) { out.append(t, 4); };
    tag("RIFF");
    // The 36 is 4 bytes for WAVE, 24 for the fmt chunk and 8 for the data chunk's header.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(frequency));
    u32(static_cast<std::uint32_t>(frequency * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    out.append(dataBytes, '\0');
    std::ofstream(path, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

} // namespace AudioTests
