#pragma once

namespace Varnet::UserInterface {

// The full screens; the value is also the index into UIManager::Screens.
enum class UIScreen : int {
    Gameplay = 0,
    LevelSelection = 1,
    MainMenu = 2,
};

inline constexpr int UIScreenCount = 3;

} // namespace Varnet::UserInterface
