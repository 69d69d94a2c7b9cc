#pragma once

namespace Varnet::Tutorial {

// Which demonstration is running.
enum class TutorialState : int {
    FirstLevel = 0,
    IncorrectPlacement = 1,
    IncorrectBoard = 2,
    Hint = 3, // kept for its number; no script uses it
    NotSet = 4,
};

// How far the incorrect-board correction has got.
enum class IncorrectBoardState : int {
    FirstPass = 0,  // the misplaced piece is to go back to the tray
    SecondPass = 1, // the right piece is to go into the freed cell
    NotStarted = 2,
};

} // namespace Varnet::Tutorial
