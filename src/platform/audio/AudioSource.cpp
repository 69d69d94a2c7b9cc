/*
 * Tracks one main voice, where 0 means none, and a list of one-shot voices with their scales.
 * Volume and mute changes are pushed to all of them through Heard, while the backend applies the
 * listener volume itself.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace Engine {

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

float AudioSource::Heard(float scale) const {
    return _mute ? 0.0f : _volume * scale;
}

void AudioSource::SetVolume(float v) {
    _volume = Mathf::Clamp01(v);
    AudioBackend& backend = AudioBackend::Current();
    // With volume 0.5, the main voice gets 0.5 and a one-shot of scale 0.8 gets 0.4.
    if (_voice != 0) backend.SetVolume(_voice, Heard(1.0f));
    for (auto& [voice, scale] : _oneShots)
        backend.SetVolume(voice, Heard(scale));
}

void AudioSource::SetMute(bool on) {
    _mute = on;
    // Muting leaves _volume alone, so setting it again pushes 0 or the old level to voices already
    // sounding.
    SetVolume(_volume);
}

void AudioSource::Forget() {
    AudioBackend& backend = AudioBackend::Current();
    _oneShots.erase(std::remove_if(_oneShots.begin(), _oneShots.end(),
                                   [&](const auto& v) { return !backend.IsPlaying(v.first); }),
                    _oneShots.end());
}

void AudioSource::Play() {
    if (!_clip || !isActiveAndEnabled()) return;
    AudioBackend& backend = AudioBackend::Current();
    if (_voice != 0) backend.Stop(_voice);
    // A muted source still starts its voice, at volume 0, so unmuting midway lets the rest be
    // heard.
    _voice = backend.Play(_clip, Heard(1.0f), _loop);
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioBackend::Current();
    if (_voice != 0) backend.Stop(_voice);
    _voice = 0;
    for (const auto& v : _oneShots)
        backend.Stop(v.first);
    _oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    // Dropping finished voices before each new one keeps the list from growing with every shot.
    Forget();
    float scale = std::max(volumeScale, 0.0f);
    if (int voice = AudioBackend::Current().Play(clip, Heard(scale), false); voice != 0)
        _oneShots.emplace_back(voice, scale);
}

bool AudioSource::isPlaying() const {
    AudioBackend& backend = AudioBackend::Current();
    if (_voice != 0 && backend.IsPlaying(_voice)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const auto& v) { return backend.IsPlaying(v.first); });
}

} // namespace Engine
