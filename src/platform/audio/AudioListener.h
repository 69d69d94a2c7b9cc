#pragma once

#include "platform/core/Component.h"

namespace Engine {

// The ears of the scene. Its volume is global: it scales every sound, playing or to come
// (the game's sound setting). Clamped to [0, 1].
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);

    std::string TypeName() const override { return "AudioListener"; }
};

} // namespace Engine
