#pragma once

#include <string>

namespace Engine {

// The format block and length of a RIFF/WAVE file, read without decoding the samples: what the
// null backend needs to know how long a sound would play.
class WavFile {
public:
    struct Info {
        int channels = 0;
        int frequency = 0;
        int bitsPerSample = 0;
        double length = 0; // seconds
    };
    // False with the reason in error when the file is missing or not a PCM WAV.
    static bool ReadInfo(const std::string& path, Info& info, std::string& error);
};

} // namespace Engine
