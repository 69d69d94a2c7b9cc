/*
 * Forwards to the selector after a null check; with none, no piece counts as held.
 */
#include "gameplay/pieces/SelectorLink.h"

#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"

namespace Varnet::Gameplay {

bool SelectorLink::HoldsPiece(const Selector* selector) {
    return selector != nullptr && selector->Dragging();
}

void SelectorLink::SetLock(Selector* selector, bool locked) {
    // With a null selector the request is lost, not remembered.
    if (selector != nullptr) selector->SetLock(locked);
}

} // namespace Varnet::Gameplay
