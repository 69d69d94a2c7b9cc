#pragma once

namespace Varnet::Gameplay {

class Selector;

// What the tray needs of the selector, safe on a selector not found yet: whether it is dragging
// a piece, and its input lock.
class SelectorLink {
public:
    static bool HoldsPiece(const Selector* selector);
    static void SetLock(Selector* selector, bool locked);
};

} // namespace Varnet::Gameplay
