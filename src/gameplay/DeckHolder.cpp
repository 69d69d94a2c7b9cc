/*
 * Keeps the piece of one tray slot and closes gaps in the row. Hold takes a piece in after pushing
 * the present one to the next slot, which does the same in turn. Update lets go of a piece that
 * has been moved to another parent, and otherwise hands its piece to an empty slot on the left.
 * Both find their neighbours through the slot's index in the deck's Holders.
 */
#include "gameplay/DeckHolder.h"

#include "gameplay/Deck.h"
#include "gameplay/Piece.h"
#include "gameplay/TrayLayout.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Tweens.h"

namespace Varnet::Gameplay {

namespace {

constexpr float MoveTime = 0.2f;
// Pieces in the tray are easier to grab than on the board.
constexpr Engine::Vector2 TrayColliderSize{1.75f, 1.75f};

} // namespace

void DeckHolder::Start() {
    // Index returns a stored ID of 0 or more at once, so it is cleared first to force a search of
    // the deck.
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
        // Room is looked for before anything moves, so a refused piece leaves the row as it was. A
        // missing slot counts as taken.
        const int end = TrayLayout::PushEnd(static_cast<int>(holders.size()), index, [&holders](int i) {
            const DeckHolder* holder = holders[static_cast<std::size_t>(i)].Get();
            return holder == nullptr || holder->Piece;
        });
        DeckHolder* next = Neighbour(index + 1);
        if (end < 0 || next == nullptr) return;
        next->Hold(Piece.Get());
    }

    Engine::Transform* t = piece->transform();
    t->SetParent(transform(), true);
    // The piece drops in from one collider height above the slot.
    float height = 0.0f;
    const auto& children = transform()->Children();
    // Searched from the last child back; without a collider the height stays 0 and the piece
    // appears in place.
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
    if (Engine::BoxCollider2D* collider = piece->BoxCollider2D()) collider->SetSize(TrayColliderSize);
    Piece = piece;
}

void DeckHolder::Update() {
    if (!Piece) return;
    if (Piece->transform()->parent() != transform()) {
        Piece = nullptr; // picked up
        return;
    }
    // Slot 0 asks for index -1 and gets null, so its piece stays.
    DeckHolder* left = Neighbour(Index() - 1);
    if (left == nullptr || left->Piece) return;
    left->Hold(Piece.Get());
    Piece = nullptr;
}

} // namespace Varnet::Gameplay
