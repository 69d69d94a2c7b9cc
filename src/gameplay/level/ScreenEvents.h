#pragma once

#include "platform/core/Event.h"
#include "platform/core/SceneStatic.h"

namespace Varnet::Gameplay {

// What the screen manager tells the puzzle. Declared here, below the screens, so the board, the
// deck, the selector and the level components hear it without knowing the screen manager, which
// raises these under its own names (UIManager::Menu is this Menu).
class ScreenEvents {
public:
    static inline Engine::Event<> HideChallengeTimer; // a level is left or restarted
    static inline Engine::Event<int> HideDeck;        // always 0: a level is left by back
    static inline Engine::Event<> Menu;               // gameplay is left for level selection
    static inline Engine::Event<int> LevelBack;       // CurrentLevel, at the same moment as Menu
    static inline Engine::Event<> LevelRetry;         // the retry video was watched
    static inline Engine::Event<> LevelRestarted;     // the restart button rebuilt the level
    static inline Engine::Event<> WaitForExtraTime;   // extra time is on its way: the countdown waits
    static inline Engine::Event<> ShowLevelHint;      // open the solved-picture preview
    static inline Engine::Event<> HideLevelHint;      // close it

    // The current Time or Moves level has been played on; back then asks before leaving. Set by
    // the puzzle on a drop, read and cleared by the screen manager.
    static inline Engine::SceneStatic<bool> LevelNonDefaultState = false;
    // Screen pixels at the top covered by something that is not ours (the advert banner); the
    // board and its caption keep clear of them. Changed announces a new value.
    static inline Engine::SceneStatic<float> TopInset = 0.0f;
    static inline Engine::Event<> TopInsetChanged;
    // The screen changed size or turned (a phone rotated, a window resized); the camera has been
    // fitted to it already. The board and the tray lay themselves out again.
    static inline Engine::Event<> ScreenResized;
    // A popup over a Time level holds the countdown while it is up.
    static inline Engine::SceneStatic<bool> StopTimer = false;
    // The player left a level by back or by quitting it. Set by the screen manager; the sound
    // effects read it (they skip a puzzle-start sound once the level has been left).
    static inline Engine::SceneStatic<bool> BackButtonPressed = false;
};

} // namespace Varnet::Gameplay
