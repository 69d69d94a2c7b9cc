#pragma once

#include "gameplay/level/LevelSelectionEvents.h"
#include "gameplay/level/Mode.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace Varnet::UserInterface {

// The level-selection screen: one scroll list of the segment banners and every level's button,
// the three mode tabs, and the game-wide mode switch.
class LevelSelection : public Engine::Component {
public:
    // "time" or "moves" when a locked mode's tab is pressed; declared with the puzzle, which hears it.
    static inline Engine::Event<std::string>& ModeButtonClicked =
        Gameplay::LevelSelectionEvents::ModeButtonClicked;

    void ModeChange(Gameplay::Mode mode);
    void UpdateButtons();
    void SetTimeModeLockText();
    void SetMovesModeLockText();
    void CalculateTotalStars();

    std::string TypeName() const override { return "LevelSelection"; }
};

} // namespace Varnet::UserInterface
