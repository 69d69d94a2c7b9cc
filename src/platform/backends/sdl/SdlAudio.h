#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <vector>

namespace Engine::Sdl {

// Sound through SDL_mixer: WAV clips decoded into chunks, each play on a mixer channel of its own
// so one-shots overlap (the channel count doubles, up to 64, when every one is busy). Volumes go
// to Mix_Volume per channel and the listener volume to the master volume.
class SdlAudio : public AudioBackend {
public:
    // Opens the default audio device (44.1 kHz stereo); null with one log line when there is none.
    static std::shared_ptr<SdlAudio> Open(int channels = 16);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<const AudioClip> LoadClip(const std::string& path, std::string& error) override;
    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetListenerVolume(float volume) override;

    int channelCount() const { return static_cast<int>(_channelVoice.size()); }

private:
    explicit SdlAudio(int channels);
    int ChannelOf(int voice) const;

    std::vector<int> _channelVoice; // the voice each channel last started
    int _nextVoice = 1;
};

} // namespace Engine::Sdl
