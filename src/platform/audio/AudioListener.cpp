/*
 * Keeps the global volume outside any backend, so AudioBackend::Set can hand it to each backend it
 * installs.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioBackend.h"
#include "platform/math/Mathf.h"

namespace Engine {

namespace {
float g_volume = 1.0f;
}

float AudioListener::volume() {
    return g_volume;
}

void AudioListener::SetVolume(float v) {
    g_volume = Mathf::Clamp01(v);
    AudioBackend::Current().SetListenerVolume(g_volume);
}

} // namespace Engine
