#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

// Plays clips for its object. Play starts its clip (restarting it if it was playing);
// PlayOneShot fires a clip on a voice of its own, so quick taps overlap instead of cutting each
// other off. Stop, disabling and destroying the source silence all its voices. The volume heard
// is volume × the one-shot's scale × AudioListener::volume().
class AudioSource : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    float volume() const { return _volume; }
    void SetVolume(float v);
    bool loop() const { return _loop; }
    void SetLoop(bool on) { _loop = on; }
    bool mute() const { return _mute; }
    void SetMute(bool on);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    // Whether its clip or any of its one-shots is still sounding.
    bool isPlaying() const;

    std::string TypeName() const override { return "AudioSource"; }

private:
    float Heard(float scale) const;
    void Forget();

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    int _voice = 0;
    std::vector<std::pair<int, float>> _oneShots; // voice, scale
};

} // namespace Engine
