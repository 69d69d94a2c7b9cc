#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace Varnet::Save {
class Game;
}

namespace Varnet::Services {

// The game-wide mute: the listener volume, which scales every sound. On its first frame it applies
// the saved sound switch (PlayerData::GameSoundsEnabled) and brings "isSound" in line with it, so
// what the switch shows is what the player hears.
class SoundEffectController : public Engine::Component {
public:
    // The listener's full volume; the engine's listener takes at most 1.
    static constexpr float OnVolume = 1.0f;

    Engine::Ref<Save::Game> Game; // looked up on the first frame if unset

    void EnableSoundEffect();
    void DisableSoundEffect();

    void Start() override;
    std::string TypeName() const override { return "SoundEffectController"; }
};

} // namespace Varnet::Services
