#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <string>

namespace Varnet::Gameplay {

class Piece;

// The drag selector. For now only what the board and the pieces listen to and restore: its two
// events and the running draw order of picked pieces. The touch handling that raises the events
// and calls Piece::OnSelect / OnRelease comes with the selection work.
class Selector : public Engine::Component {
public:
    // Draw order given to the last picked piece; grows by 10 per pick and is saved with an
    // unfinished board.
    int LastSortingOrder = 60;

    static inline Engine::Event<Piece*> OnPieceSelected; // a piece is picked
    static inline Engine::Event<> OnPieceDropped;        // a picked piece has been released

    std::string TypeName() const override;
};

} // namespace Varnet::Gameplay
