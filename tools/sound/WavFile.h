#pragma once

#include <string>
#include <vector>

namespace Varnet::Sound {

// 16-bit mono PCM WAV, the one format the game ships its clips in.
class WavFile {
public:
    static constexpr int SampleRate = 44100;

    // Samples in [-1, 1]; anything beyond is clamped. False when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<float>& samples);
};

} // namespace Varnet::Sound
