#pragma once

#include "gameplay/level/Mode.h"

namespace Varnet::Save {
class PlayerData;
}

namespace Varnet::Gameplay {

// Which levels have their hint bought, per mode: one flag per level index in the player record.
// An index outside the record's slots is never bought and cannot be.
class HintUnlocks {
public:
    static bool IsUnlocked(const Save::PlayerData& data, Mode mode, int levelIndex);
    // Marks the hint bought; false when the index has no slot.
    static bool Unlock(Save::PlayerData& data, Mode mode, int levelIndex);
};

} // namespace Varnet::Gameplay
