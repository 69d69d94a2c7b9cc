#pragma once

namespace Varnet::Gameplay {

class Selector;

// What the tray needs of the selector, safe on a selector not found yet: whether it is dragging
// a piece (a piece lifted by a tap or a key leaves the tray free to scroll), and its input lock.
class SelectorLink {
public:
    static bool HoldsPiece(const Selector* selector);
    static void SetLock(Selector* selector, bool locked);
};

} // namespace Varnet::Gameplay
