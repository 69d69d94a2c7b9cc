/*
 * Picks the star count published by the component that runs the given mode, reading it at the
 * moment of the call.
 */
#include "gameplay/modes/ModeStars.h"

#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"

namespace Varnet::Gameplay {

int ModeStars::Gained(Mode mode) {
    switch (mode) {
    case Mode::Time:
        return ChallengeModeTimerBar::StarsGained.Get();
    case Mode::Moves:
        return MovesMode::StarsGained.Get();
    case Mode::Relax:
        break;
    }
    return 0;
}

} // namespace Varnet::Gameplay
