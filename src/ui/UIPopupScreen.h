#pragma once

namespace Varnet::UserInterface {

// The popups; the value is also the index into UIManager::PopupScreens. Index 8 is kept free so
// that the others keep their places.
enum class UIPopupScreen : int {
    AdBreak = 0,
    LevelEnd = 1,
    RateUs = 2,
    Exit = 3,
    LevelFail = 4,
    Setting = 5,
    ModeLockScreen = 6,
    ModeUnlockedScreen = 7,
    LevelQuitConfirmation = 9,
    ChestReveal = 10,
    LeaderBoard = 11,
    DMChestReveal = 12,
    LBChestReveal = 13,
};

inline constexpr int UIPopupScreenCount = 14;

} // namespace Varnet::UserInterface
