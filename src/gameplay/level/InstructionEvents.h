#pragma once

#include "platform/core/Event.h"

namespace Varnet::Gameplay {

// The tutorial's announcement the play screen listens to, declared below the tutorial so the
// level caption hears it without knowing the tutorial (Tutorial::Instruction::Occupied is this).
class InstructionEvents {
public:
    static inline Engine::Event<bool> Occupied; // true while an instruction uses the space above the board
};

} // namespace Varnet::Gameplay
