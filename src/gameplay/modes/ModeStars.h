#pragma once

#include "gameplay/level/Mode.h"

namespace Varnet::Gameplay {

// The stars the level just completed earned in its mode: the timer's count in Time mode, the
// moves counter's in Moves mode, none in Relax.
class ModeStars {
public:
    static int Gained(Mode mode);
};

} // namespace Varnet::Gameplay
