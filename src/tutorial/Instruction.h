#pragma once

#include "gameplay/level/InstructionEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Text.h"

#include <string>

namespace Varnet::Gameplay {
class Board;
}

namespace Varnet::Tutorial {

// The instruction text of the tutorial, above the board, where the level caption stands (the
// caption hides while an instruction shows): a cell's width over the board's top row plus a
// tenth of the screen, kept between the top row of buttons and the board. It finds the board
// each time play starts.
class Instruction : public Engine::Component {
public:
    // True while an instruction uses the space above the board; declared with the puzzle, which hears it.
    static inline Engine::Event<bool>& Occupied = Gameplay::InstructionEvents::Occupied;

    Engine::Ref<Engine::Text> Message; // its own Text when not set
    Engine::Ref<Gameplay::Board> Board;

    // Shows `message` typed in over a second (rich-text tags kept whole), or hides the text.
    void SetMessage(const std::string& message, bool active);
    // The text being typed or shown in full.
    const std::string& Showing() const { return _Showing; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "Instruction"; }

private:
    void Place();

    std::string _Showing;
    Engine::Tween _Typing;
    Engine::Subscription _CanPlay;
};

} // namespace Varnet::Tutorial
