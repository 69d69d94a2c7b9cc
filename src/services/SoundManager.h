#pragma once

#include "platform/core/Component.h"
#include "services/AudioType.h"

#include <string>

namespace Varnet::Services {

// Chooses and plays the short effects of the game on one audio source, in answer to game events.
class SoundManager : public Engine::Component {
public:
    void PlayAudio(AudioType type);
    void PlayButtonSound();

    std::string TypeName() const override { return "SoundManager"; }
};

} // namespace Varnet::Services
