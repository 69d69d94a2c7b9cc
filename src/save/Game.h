#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "save/PlayerData.h"

#include <string>

namespace Varnet::Save {

// The scene's save component: owns the one live player record for the whole run. Other parts
// reach it through Persistent::Game(), change Data in place and call Save().
class Game : public Engine::Component {
public:
    // A fresh default record until the save file is loaded.
    PlayerData Data;

    // A new level-pack variant; the level catalogue listens. This component never raises it.
    static inline Engine::Event<std::string> OnLevelsPackUpdate;

    // Writes the whole record. The save file is not wired in yet: for now the record only lives
    // in memory and this says so in the log.
    void Save();

    std::string TypeName() const override { return "Game"; }
};

} // namespace Varnet::Save
