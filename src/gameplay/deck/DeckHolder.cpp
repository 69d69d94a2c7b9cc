/*
 * Fills the tray's row of slots and closes its gaps. Single inserts push recursively to the right,
 * while a batch works out the final row in memory first and then moves each affected piece once;
 * both end in TakeIn, which reparents the piece, starts its drop and records the new owner. The
 * piece's parent transform decides whether a slot still has it, so Update lets go of a piece
 * parented elsewhere before it tries to pass one to the left.
 */
#include "gameplay/deck/DeckHolder.h"

#include "gameplay/deck/Deck.h"
#include "gameplay/deck/TrayLayout.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tweens/Tweens.h"

#include <algorithm>
#include <vector>

namespace Varnet::Gameplay {

namespace {

constexpr float MoveTime = 0.2f;
// Pieces in the tray are easier to grab than on the board.
constexpr Engine::Vector2 TrayColliderSize{1.75f, 1.75f};

} // namespace

void DeckHolder::Start() {
    // Cleared first so that Index() searches the deck's list instead of returning a stored number.
    DeckHolderID = -1;
    DeckHolderID = Index();
}

int DeckHolder::Index() const {
    if (DeckHolderID >= 0) return DeckHolderID;
    if (!Deck) return -1;
    const auto& holders = Deck->Holders;
    for (std::size_t i = 0; i < holders.size(); ++i)
        if (holders[i] == this) return static_cast<int>(i);
    return -1;
}

DeckHolder* DeckHolder::Neighbour(int index) const {
    if (!Deck || index < 0 || index >= static_cast<int>(Deck->Holders.size())) return nullptr;
    return Deck->Holders[static_cast<std::size_t>(index)].Get();
}

void DeckHolder::Hold(Gameplay::Piece* piece) {
    if (piece == nullptr) return;
    if (Piece) {
        const int index = Index();
        if (!Deck || index < 0) return;
        const auto& holders = Deck->Holders;
        // The room check comes before any move, so a refused piece leaves the row as it was. A
        // missing slot counts as occupied.
        const int end = TrayLayout::PushEnd(static_cast<int>(holders.size()), index, [&holders](int i) {
            const DeckHolder* holder = holders[static_cast<std::size_t>(i)].Get();
            return holder == nullptr || holder->Piece;
        });
        DeckHolder* next = Neighbour(index + 1);
        if (end < 0 || next == nullptr) return;
        // The recursion moves the rightmost piece first. With A, B and an empty slot, inserting X
        // here sends B to the third slot, then A to the second, and only then does X come in.
        next->Hold(Piece.Get());
    }

    TakeIn(piece);
}

void DeckHolder::TakeIn(Gameplay::Piece* piece) {
    Engine::Transform* t = piece->transform();
    t->SetParent(transform(), true);
    // The piece drops in from one collider height above the slot.
    float height = 0.0f;
    // The piece is already a child at this point, so its own collider can be found; the search
    // starts from the last child.
    const auto& children = transform()->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (const auto* collider = (*it)->gameObject()->GetComponent<Engine::BoxCollider2D>()) {
            height = collider->size().y;
            break;
        }
    }
    t->SetLocalPosition({0.0f, height, 0.0f});
    Engine::Tweens::LocalMove(t, Engine::Vector3::Zero(), MoveTime);

    piece->SetSpriteMaskInteraction(true);
    piece->SetHolder(this);
    // Enlarged only after the drop height was read, so a first drop still uses the collider's
    // earlier height.
    if (Engine::BoxCollider2D* collider = piece->BoxCollider2D()) collider->SetSize(TrayColliderSize);
    Piece = piece;
}

void DeckHolder::HoldEach(std::span<Gameplay::Piece* const> pieces) {
    const int first = Index();
    const int count = Deck ? static_cast<int>(Deck->Holders.size()) : 0;
    // The batch path needs every slot from here on to exist, no piece already held in this deck
    // and no piece listed twice; otherwise the pieces go in one by one.
    bool simple = first >= 0;
    for (int i = first; simple && i < count; ++i)
        simple = static_cast<bool>(Deck->Holders[static_cast<std::size_t>(i)]);
    for (Gameplay::Piece* piece : pieces) {
        if (!simple) break;
        const DeckHolder* held = piece != nullptr ? piece->HolderAs<DeckHolder>() : nullptr;
        simple = held == nullptr || held->Deck != Deck;
    }
    if (simple) {
        // Sorting a copy brings duplicates side by side and leaves the caller's order alone.
        // Repeated nulls are allowed, as they are skipped later.
        std::vector<Gameplay::Piece*> sorted(pieces.begin(), pieces.end());
        std::sort(sorted.begin(), sorted.end());
        simple = std::adjacent_find(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
                     return a != nullptr && a == b;
                 }) == sorted.end();
    }
    if (!simple) {
        for (Gameplay::Piece* piece : pieces)
            Hold(piece);
        return;
    }

    // The row from this slot on, as the single inserts would leave it, and how many times each
    // piece would have been taken in (it drops from its own collider height only the first time;
    // after that its collider is already the tray's).
    struct Entry {
        Gameplay::Piece* Piece;
        int Holds;
    };
    const auto span = static_cast<std::size_t>(count - first);
    std::vector<Entry> row(span, Entry{nullptr, 0});
    for (std::size_t k = 0; k < span; ++k)
        row[k].Piece = Deck->Holders[static_cast<std::size_t>(first) + k]->Piece.Get();
    const std::vector<Entry> before = row;
    for (Gameplay::Piece* piece : pieces) {
        if (piece == nullptr) continue;
        std::size_t end = 0;
        while (end < span && row[end].Piece != nullptr)
            ++end;
        if (end == span) break; // full: this and every later insertion is refused
        // Shifts the filled run right by one. A, B, empty, empty becomes X, A, B, empty after X,
        // then Y, X, A, B after Y, with Holds of 1 for Y and 2 for the others.
        for (std::size_t k = end; k > 0; --k) {
            row[k] = row[k - 1];
            ++row[k].Holds;
        }
        row[0] = Entry{piece, 1};
    }

    // Right to left, so a slot's old piece has left before its new one comes in.
    for (std::size_t left = span; left > 0; --left) {
        const std::size_t k = left - 1;
        // Slots the shifts never reached keep their piece, or stay empty. Past this test the piece
        // is not null, since only filled entries are shifted.
        if (row[k].Holds == 0 && row[k].Piece == before[k].Piece) continue;
        DeckHolder* slot = Deck->Holders[static_cast<std::size_t>(first) + k].Get();
        Gameplay::Piece* piece = row[k].Piece;
        // A piece taken in repeatedly would drop from the tray collider's height the last time, so
        // the size is set before TakeIn reads it.
        if (row[k].Holds > 1)
            if (Engine::BoxCollider2D* collider = piece->BoxCollider2D()) collider->SetSize(TrayColliderSize);
        slot->TakeIn(piece);
    }
}

void DeckHolder::Update() {
    if (!Piece) return;
    if (Piece->transform()->parent() != transform()) {
        Piece = nullptr; // picked up
        return;
    }
    // The first slot asks for index -1 and gets null, so its piece stays put.
    DeckHolder* left = Neighbour(Index() - 1);
    if (left == nullptr || left->Piece) return;
    left->Hold(Piece.Get());
    // The left slot was empty and has taken the piece; clearing this at once keeps two slots from
    // claiming it.
    Piece = nullptr;
}

} // namespace Varnet::Gameplay
