#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Varnet::UserInterface {

// The stars of a Time or Moves completion flying into the chest bar on the level-end popup, the
// star chest that opens when the bar is full, and the leaderboard step after it.
class ChestStarsProgress : public Engine::Component {
public:
    // Run right after the level-end popup is shown.
    void CheckChestStarsProgress();

    std::string TypeName() const override { return "ChestStarsProgress"; }
};

} // namespace Varnet::UserInterface
