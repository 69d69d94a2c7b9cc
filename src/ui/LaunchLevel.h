#pragma once

#include "gameplay/level/Mode.h"

#include <optional>

namespace Varnet::UserInterface {

// A level asked for when the game is launched (the command line's QA entry): the screen manager
// plays it at once in its mode, past the menus and any mode or level lock. The save's unlocks
// change only as playing the level changes them.
struct LaunchLevel {
    Gameplay::Mode Mode = Gameplay::Mode::Relax;
    std::optional<int> LevelIndex; // zero-based; none: the newest level unlocked in the mode
};

} // namespace Varnet::UserInterface
