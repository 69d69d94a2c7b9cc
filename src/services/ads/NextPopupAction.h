#pragma once

namespace Varnet::Services {

// What follows an interstitial placed before a popup.
enum class NextPopupAction : int {
    None = 0,
    NextLevel = 1,
    LevelEnd = 2,
    LevelFail = 3,
    Setting = 4,
    ModeLockScreen = 5,
    ModeUnlockedScreen = 6,
};

} // namespace Varnet::Services
