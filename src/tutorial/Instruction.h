#pragma once

#include "gameplay/level/InstructionEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace Varnet::Tutorial {

// Only the announcement the play screen listens to for now; the tutorial fills the rest in later.
class Instruction : public Engine::Component {
public:
    // True while an instruction uses the space above the board; declared with the puzzle, which hears it.
    static inline Engine::Event<bool>& Occupied = Gameplay::InstructionEvents::Occupied;

    std::string TypeName() const override { return "Instruction"; }
};

} // namespace Varnet::Tutorial
