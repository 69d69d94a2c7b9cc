#pragma once

#include "platform/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

// No device, but every play is recorded — clip name, volume (× the listener volume), unscaled
// time, loop — so tests and headless runs can assert what would have been heard, in order. A
// voice plays for its clip's length on the unscaled clock (for ever when looping) unless stopped.
class NullAudioBackend : public AudioBackend {
public:
    struct Play {
        std::string clip;
        float volume = 0;
        double time = 0;
        bool loop = false;
        int voice = 0;
    };

    std::shared_ptr<const AudioClip> LoadClip(const std::string& path, std::string& error) override;
    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetListenerVolume(float volume) override { _listener = volume; }

    const std::vector<struct Play>& plays() const { return _plays; }
    void ClearPlays() { _plays.clear(); }
    // The volume a voice has now (its own × the listener's); 0 when it is gone.
    float VoiceVolume(int voice) const;

private:
    struct Voice {
        double start = 0;
        double length = 0;
        bool loop = false;
        bool stopped = false;
        float volume = 0;
    };
    std::vector<struct Play> _plays;
    std::map<int, Voice> _voices;
    int _nextVoice = 1;
    float _listener = 1.0f;
};

} // namespace Engine
