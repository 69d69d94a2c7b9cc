#pragma once

#include "gameplay/board/IHolder.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <span>
#include <string>

namespace Varnet::Gameplay {

class Deck;
class Piece;

// One slot of the tray. Taking a piece into an occupied slot pushes the present piece into the
// next slot (and so on to the right); every frame a slot whose left neighbour is empty passes
// its piece one slot to the left, so gaps close. A slot notices on its own when its piece has
// been picked up.
class DeckHolder : public Engine::Component, public Interfaces::IHolder {
public:
    Engine::Ref<Gameplay::Piece> Piece;
    int DeckHolderID = -1; // index in Deck.Holders, set on the slot's first frame
    Engine::Ref<Gameplay::Deck> Deck;

    // Takes the piece in, pushing the present one to the right. Refused (nothing moves) when
    // this slot and every slot to its right are full.
    void Hold(Gameplay::Piece* piece) override;
    // The same as Hold for each piece in turn, but every piece is moved once, straight to the
    // slot it ends in, with one drop-in: dealing a whole level into the first slot would push
    // the row once per piece. Nulls are skipped; a piece already in this tray falls back to
    // one Hold at a time.
    void HoldEach(std::span<Gameplay::Piece* const> pieces);

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "DeckHolder"; }

private:
    // DeckHolderID, or the slot's place in its deck before its first frame; -1 when it has none.
    int Index() const;
    DeckHolder* Neighbour(int index) const;
    // Parents the piece, drops it in from one collider height above and makes it this slot's.
    void TakeIn(Gameplay::Piece* piece);
};

} // namespace Varnet::Gameplay
