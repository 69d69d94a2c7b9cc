#pragma once

namespace Varnet::Services {

// What follows a full-screen interstitial.
enum class NextAction : int {
    None = 0,
    LevelScreen = 1, // back to level selection
    LevelStart = 2,  // start the level UIManager::ConstructLevelID
};

} // namespace Varnet::Services
