#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneStatic.h"

#include <vector>

namespace Varnet::Gameplay {

class BoardHolder;
class Piece;

// The group rules over the pieces' links: pieces linked through their sides move as one rigid
// block, land only where every member finds a free cell and highlight every cell they would take.
//
// Every operation but Group walks the links with a visit list. An outer call (no list given)
// clears the one shared list and enters its own piece; the recursion passes the shared list on,
// so each piece is handled once per outer call. The shared list makes the operations
// non-reentrant: start no outer call from inside another.
class GroupHandler {
public:
    using VisitList = std::vector<Engine::Ref<Piece>>;

    // Links the piece with its solved-picture neighbours lying in the cells around it and unlinks
    // wrong or fixed ones, depth first through the new partners. Nothing while grouping is off,
    // for a visited or fixed piece, or for a piece not in a board cell.
    static void Group(Piece* piece);
    // Drags the linked pieces along, one cell pitch of scaleFactor around the piece.
    static void Move(Piece* piece, float scaleFactor, VisitList* visitHistory = nullptr);
    // True when every linked piece would find a free cell around boardHolder; the cell of the
    // piece itself is not tested.
    static bool CanDrop(Piece* piece, BoardHolder* boardHolder, VisitList* visitHistory = nullptr);
    // Puts the linked pieces into the cells around boardHolder (the piece itself is already there).
    static void Drop(Piece* piece, BoardHolder* boardHolder, VisitList* visitHistory = nullptr);
    // Highlights every cell the group would take, after clearing all highlights.
    static void OnReserve(Piece* piece, BoardHolder* boardHolder, VisitList* visitHistory = nullptr);
    // Called when a dragged group leaves a cell. It does nothing: the next OnReserve clears every
    // highlight first, and every cell clears its own when the piece is dropped.
    static void OffReserve(Piece* piece, BoardHolder* boardHolder, VisitList* visitHistory = nullptr);

    // The shared visit list, as the last outer call left it.
    static const VisitList& VisitHistory() { return _VisitHistory; }

private:
    static VisitList& Begin(Piece* piece, VisitList* visitHistory);
    static bool Visit(VisitList& history, Piece* piece);

    static inline Engine::SceneStatic<VisitList> _VisitHistory;
};

} // namespace Varnet::Gameplay
