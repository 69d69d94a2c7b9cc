#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class NullAudioBackend;
}

namespace Engine::Sdl {

struct MixerLibrary;

// Sound through SDL_mixer: WAV clips decoded into chunks, each play on a mixer channel of its own
// so one-shots overlap (the channel count doubles, up to 64, when every one is busy). Volumes go
// to Mix_Volume per channel and the listener volume to the master volume.
//
// Nothing opens before it is needed: loading a clip reads only its WAV header, the first sound
// played opens SDL_mixer and the audio device, and a clip is decoded the first time it plays. So
// start-up neither maps the mixer's libraries nor waits for the device, and a run that plays
// nothing (sound off, a short run) never does. When the device cannot be opened, plays are timed
// from the clips' lengths as the null backend times them, so what the game sees still playing
// is what it would see with sound.
class SdlAudio : public AudioBackend {
public:
    // Opens nothing yet (see above).
    static std::shared_ptr<SdlAudio> Create(int channels = 16);
    // Opens the device at once; null with one log line when there is none.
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

    // Open: the device is playing; Closed: nothing opened yet; Failed: no device, plays are timed.
    enum class State { Closed, Open, Failed };
    State state() const { return _state; }
    int channelCount() const { return static_cast<int>(_channelVoice.size()); }

    // A clip's samples, decoded on its first play; shared by every copy of the clip.
    struct Chunk;

private:
    explicit SdlAudio(int channels);
    // Opens the mixer and the device on the first call; false (and timed plays) without them.
    bool EnsureOpen();
    int ChannelOf(int voice) const;

    State _state = State::Closed;
    int _channels;
    float _listenerVolume = 1.0f;
    const MixerLibrary* _mix = nullptr;
    std::unique_ptr<NullAudioBackend> _timed; // stands in when the device failed
    std::vector<int> _channelVoice;           // the voice each channel last started
    int _nextVoice = 1;
};

} // namespace Engine::Sdl
