/*
 * Links pieces that lie in the right places relative to each other and then handles them as one
 * block. Group builds the links from the cells around a piece; Move, CanDrop, Drop and OnReserve
 * follow them depth first, each partner being placed or tested one step away from the piece it was
 * reached from. Those four share the static visit list that Begin resets, while Group relies on
 * the Visited flag of the pieces themselves.
 */
#include "gameplay/pieces/GroupHandler.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Transform.h"
#include "save/Persistent.h"

#include <algorithm>

namespace Varnet::Gameplay {

namespace {

constexpr int RestingShadowOrder = 59;

bool GroupingEnabled() {
    Save::Game* game = Utils::Persistent::Game();
    // Without a save grouping counts as off.
    return game != nullptr && game->Data.GroupingEnabled;
}

// The ID of the piece that belongs on that side of `id` in the solved picture.
int ExpectedPartner(int id, NeighbourType side, int width) {
    // IDs run row by row from the top, so in a picture 4 wide piece 5 expects 1 above, 6 to the
    // right, 4 to the left and 9 below.
    switch (side) {
    case NeighbourType::Up:
        return id - width;
    case NeighbourType::Right:
        return id + 1;
    case NeighbourType::Left:
        return id - 1;
    case NeighbourType::Down:
        return id + width;
    default:
        return -1;
    }
}

Engine::Vector3 Offset(NeighbourType side, float pitch) {
    switch (side) {
    case NeighbourType::Up:
        return {0.0f, pitch, 0.0f};
    case NeighbourType::Right:
        return {pitch, 0.0f, 0.0f};
    case NeighbourType::Left:
        return {-pitch, 0.0f, 0.0f};
    case NeighbourType::Down:
        return {0.0f, -pitch, 0.0f};
    default:
        return Engine::Vector3::Zero();
    }
}

BoardHolder* Adjacent(BoardHolder* cell, NeighbourType side) {
    // A missing cell gives a missing neighbour, so callers may pass null on and test only the
    // result.
    if (cell == nullptr || !cell->Board) return nullptr;
    return cell->Board->GetAdjacentHolder(cell->ID, side);
}

} // namespace

GroupHandler::VisitList& GroupHandler::Begin(Piece* piece, VisitList* visitHistory) {
    if (visitHistory != nullptr) return *visitHistory;
    _VisitHistory->clear();
    // Entered up front, so that a partner's link back to the starting piece does not handle it a
    // second time.
    _VisitHistory->emplace_back(piece);
    return _VisitHistory;
}

// Tests and marks in one call: true only when the piece was not in the list yet.
bool GroupHandler::Visit(VisitList& history, Piece* piece) {
    if (std::find(history.begin(), history.end(), Engine::Ref<Piece>(piece)) != history.end()) return false;
    history.emplace_back(piece);
    return true;
}

void GroupHandler::Group(Piece* piece) {
    if (piece == nullptr || !GroupingEnabled()) return;
    if (piece->Visited || piece->IsFixed) return;
    auto* cell = piece->HolderAs<BoardHolder>();
    if (cell == nullptr || !cell->Board) return;
    // Marked before the loop, because a partner reached below looks back at this piece. The mark
    // is not cleared here, so it has to be cleared elsewhere before the links can be built again.
    piece->Visited = true;

    const int width = cell->Board->Width;
    for (NeighbourType side :
         {NeighbourType::Up, NeighbourType::Right, NeighbourType::Left, NeighbourType::Down}) {
        BoardHolder* next = Adjacent(cell, side);
        // With no piece on that side the link stays as it is; only a piece that is there but does
        // not match clears it.
        if (next == nullptr || !next->Piece) continue;
        Piece* other = next->Piece.Get();
        // Only the IDs are compared, so a partner across the row break links too.
        if (!other->IsFixed && other->ID == ExpectedPartner(piece->ID, side, width)) {
            piece->SetGroupNeighbour(side, other);
            // The partner takes over this draw order and hands it on in the recursion, so the
            // block is drawn at the order of the piece Group started from.
            if (other->MainSprite && piece->MainSprite)
                other->MainSprite->SetSortingOrder(piece->MainSprite->sortingOrder());
            other->UpdateSortingLayers();
            if (other->Shadow) other->Shadow->SetSortingOrder(RestingShadowOrder);
            // A partner not yet visited checks its own four sides, which links the whole block
            // from one starting piece.
            Group(other);
        } else {
            piece->SetGroupNeighbour(side, nullptr);
        }
    }
}

void GroupHandler::Move(Piece* piece, float scaleFactor, VisitList* visitHistory) {
    if (piece == nullptr) return;
    VisitList& history = Begin(piece, visitHistory);
    const Piece::NeighbourMap links = piece->GroupedNeighbours();
    for (const auto& [side, link] : links) {
        Piece* other = link.Get();
        if (other == nullptr || !Visit(history, other)) continue;
        Engine::Transform* t = other->transform();
        // Freed from its parent first, so that the local scale set next is also its world scale.
        t->SetParent(nullptr, true);
        t->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
        // Measured from the piece it was reached from, so the starting piece must be in place
        // before Move is called. With scaleFactor 2, a partner to the right lands 2 units along x
        // and the next one beyond it 4.
        t->SetPosition(piece->transform()->position() + Offset(side, scaleFactor));
        if (other->MainSprite && piece->MainSprite)
            other->MainSprite->SetSortingOrder(piece->MainSprite->sortingOrder());
        other->UpdateSortingLayers();
        Move(other, scaleFactor, &history);
    }
}

bool GroupHandler::CanDrop(Piece* piece, BoardHolder* boardHolder, VisitList* visitHistory) {
    if (piece == nullptr) return false;
    VisitList& history = Begin(piece, visitHistory);
    const Piece::NeighbourMap links = piece->GroupedNeighbours();
    for (const auto& [side, link] : links) {
        Piece* other = link.Get();
        if (other == nullptr || !Visit(history, other)) continue;
        BoardHolder* next = Adjacent(boardHolder, side);
        // A cell holding a member of this same block counts as taken too, so the block must have
        // left its cells before this is asked.
        if (next == nullptr || next->Piece || !CanDrop(other, next, &history)) return false;
    }
    return true;
}

void GroupHandler::Drop(Piece* piece, BoardHolder* boardHolder, VisitList* visitHistory) {
    if (piece == nullptr) return;
    VisitList& history = Begin(piece, visitHistory);
    // Kept as a local map, so the loop does not depend on the piece's own links while Hold and the
    // recursion run.
    const Piece::NeighbourMap links = piece->GroupedNeighbours();
    for (const auto& [side, link] : links) {
        Piece* other = link.Get();
        if (other == nullptr || !Visit(history, other)) continue;
        BoardHolder* next = Adjacent(boardHolder, side);
        // A partner without a cell is left where it is, and being marked already it is not tried
        // again from another side. CanDrop for the same cell should therefore come first.
        if (next == nullptr) continue;
        next->Hold(other);
        Drop(other, next, &history);
    }
}

void GroupHandler::OnReserve(Piece* piece, BoardHolder* boardHolder, VisitList* visitHistory) {
    if (piece == nullptr) return;
    // Only the outer call clears; clearing in the recursion would wipe the cells already
    // highlighted for earlier members.
    if (visitHistory == nullptr && boardHolder != nullptr && boardHolder->Board)
        boardHolder->Board->ClearsAllReserves();
    VisitList& history = Begin(piece, visitHistory);
    if (boardHolder != nullptr) boardHolder->OnReserve(piece->MainSprite.Get());
    const Piece::NeighbourMap links = piece->GroupedNeighbours();
    for (const auto& [side, link] : links) {
        Piece* other = link.Get();
        if (other == nullptr || !Visit(history, other)) continue;
        BoardHolder* next = Adjacent(boardHolder, side);
        if (next == nullptr) continue;
        OnReserve(other, next, &history);
    }
}

void GroupHandler::OffReserve(Piece*, BoardHolder*, VisitList*) {}

} // namespace Varnet::Gameplay
