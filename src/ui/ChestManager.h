#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Varnet::UserInterface {

// The daily-mission chest and the leaderboard chest: each bounces in its popup until tapped,
// opens to show its power-ups, and closes on a second tap.
class ChestManager : public Engine::Component {
public:
    // powerUp: "hint", "time" or "moves", already granted by the mission.
    void ShowDMChest(const std::string& powerUp);
    // Grants last week's top-three reward, then shows the chest; the main menu follows it.
    void ShowLBChest();

    std::string TypeName() const override { return "ChestManager"; }
};

} // namespace Varnet::UserInterface
