#pragma once

#include "platform/core/Event.h"

#include <string>

namespace Varnet::Gameplay {

// What the level-selection screen announces to the puzzle's widgets, declared below the screens
// so the mode-lock progress bar hears it without knowing the screen, which raises it under its
// own name.
class LevelSelectionEvents {
public:
    static inline Engine::Event<std::string> ModeButtonClicked; // "time" or "moves": the mode asked about
};

} // namespace Varnet::Gameplay
