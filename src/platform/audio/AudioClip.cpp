/*
 * Holds a sound's immutable details and ties the "wav" extension to the audio backend.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioBackend.h"
#include "platform/resources/Resources.h"

namespace Engine {

AudioClip::AudioClip(std::string name, double length, int frequency, int channels,
                     std::shared_ptr<const void> backendData)
    : _name(std::move(name)), _length(length), _frequency(frequency), _channels(channels),
      _backendData(std::move(backendData)) {}

void AudioClip::RegisterLoader() {
    Resources::RegisterLoader<AudioClip>("wav", [](const std::string& fullPath, std::string& error) {
        // The backend is looked up at each load, not captured, so clips loaded after a swap come
        // from the new one.
        return AudioBackend::Current().LoadClip(fullPath, error);
    });
}

} // namespace Engine
