#pragma once

#include <memory>
#include <string>

namespace Engine {

class AudioClip;

// Where sounds go: the SDL_mixer device in the window, or the recording null backend in headless
// runs and tests. Voices are numbered from 1 and never reused, so a stale voice number is simply
// no longer playing. Volumes are in [0, 1]; the listener volume scales every voice.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Reads a WAV file; null with the reason in error.
    virtual std::shared_ptr<const AudioClip> LoadClip(const std::string& path, std::string& error) = 0;
    // Starts the clip on a voice of its own (sounds overlap); 0 when it cannot play.
    virtual int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetListenerVolume(float volume) = 0;

    // Never null: the null backend until one is set.
    static AudioBackend& Current();
    // Null goes back to a fresh null backend. Registers the AudioClip loader for it.
    static void Set(std::shared_ptr<AudioBackend> backend);
};

} // namespace Engine
