#include "gameplay/modes/ChallengeModeTimerBar.h"

namespace Varnet::Gameplay {

std::string ChallengeModeTimerBar::TypeName() const {
    return "ChallengeModeTimerBar";
}

} // namespace Varnet::Gameplay
