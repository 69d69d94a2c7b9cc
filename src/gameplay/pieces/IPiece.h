#pragma once

namespace Varnet::Interfaces {

// What the drag selector asks of a piece.
class IPiece {
public:
    virtual ~IPiece() = default;

    // Lifts the piece out of its holder; its main sprite takes the given draw order.
    virtual void OnSelect(int lastSortingOrder) = 0;
    // Drops the piece where it is: it chooses its new holder and raises the piece events.
    virtual void OnRelease() = 0;
};

} // namespace Varnet::Interfaces
