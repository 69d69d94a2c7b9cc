/*
 * Keeps the one current backend in a function-local static, so it is ready whenever it is first
 * asked for.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/backends/null/NullAudioBackend.h"

namespace Engine {

namespace {
std::shared_ptr<AudioBackend>& Slot() {
    static std::shared_ptr<AudioBackend> backend;
    return backend;
}
} // namespace

AudioBackend& AudioBackend::Current() {
    if (!Slot()) Set(nullptr);
    return *Slot();
}

void AudioBackend::Set(std::shared_ptr<AudioBackend> backend) {
    // The slot is filled before the loader is registered, because loading goes through Current,
    // which would otherwise re-enter Set.
    Slot() = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
    Slot()->SetListenerVolume(AudioListener::volume());
    AudioClip::RegisterLoader();
}

} // namespace Engine
