#pragma once

namespace Varnet::Gameplay {

class Selector;

// What the tray needs of the selector: whether it is dragging a piece, and its input lock.
// The selector's drag state is not declared yet; until it is, a piece being dragged is the one
// whose Selected flag is set and the lock cannot be set. Both switch to the selector's own
// SelectedPiece and SetLock as soon as it declares them.
class SelectorLink {
public:
    static bool HoldsPiece(const Selector* selector);
    static void SetLock(Selector* selector, bool locked);
};

} // namespace Varnet::Gameplay
