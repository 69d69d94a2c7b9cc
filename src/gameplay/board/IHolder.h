#pragma once

namespace Varnet::Gameplay {
class Piece;
}

namespace Varnet::Interfaces {

// Something a piece can rest in: a board cell, a tray slot or the tray itself. Holders are scene
// components; a piece keeps a handle to the component and asks for this interface when it needs
// it, so a destroyed holder simply reads as none.
class IHolder {
public:
    virtual ~IHolder() = default;

    // Takes the piece in: parents it, moves it into place and records itself as its holder.
    virtual void Hold(Gameplay::Piece* piece) = 0;
};

} // namespace Varnet::Interfaces
