/*
 * Simulates playback by comparing the unscaled clock with each voice's start and length. Play adds
 * both a lasting record and a live voice; the other calls look the voice up by number and treat an
 * unknown one as already gone.
 */
#include "platform/backends/null/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Time.h"

#include <filesystem>

namespace Engine {

std::shared_ptr<const AudioClip> NullAudioBackend::LoadClip(const std::string& path, std::string& error) {
    WavFile::Info info;
    if (!WavFile::ReadInfo(path, info, error)) return nullptr;
    return std::make_shared<const AudioClip>(std::filesystem::path(path).stem().string(), info.length,
                                             info.frequency, info.channels);
}

int NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    int id = _nextVoice++;
    double now = Time::unscaledTimeAsDouble();
    _voices[id] = {now, clip->length(), loop, false, volume};
    // The record keeps the loudness at the start; later volume changes touch only the voice.
    _plays.push_back({clip->name(), volume * _listener, now, loop, id});
    // Finished voices are forgotten as new ones start, so a long run does not pile them up.
    for (auto it = _voices.begin(); it != _voices.end();) {
        // The new voice is spared even if its clip has zero length and so already counts as
        // finished.
        if (it->first != id && !IsPlaying(it->first))
            it = _voices.erase(it);
        else
            ++it;
    }
    return id;
}

void NullAudioBackend::Stop(int voice) {
    auto it = _voices.find(voice);
    // Only marked here; the entry is erased by a later Play.
    if (it != _voices.end()) it->second.stopped = true;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end() || it->second.stopped) return false;
    // A 0.5 second clip started at 10.0 plays until the clock reaches 10.5.
    return it->second.loop || Time::unscaledTimeAsDouble() < it->second.start + it->second.length;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.volume = volume;
}

float NullAudioBackend::VoiceVolume(int voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && IsPlaying(voice) ? it->second.volume * _listener : 0.0f;
}

} // namespace Engine
