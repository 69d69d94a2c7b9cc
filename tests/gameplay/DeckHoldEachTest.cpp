/*
 * Checks that DeckHolder::HoldEach, given a batch of pieces, leaves the tray just as calling Hold
 * for each piece in turn would. Run plays one case either way on a freshly built row and returns a
 * Snapshot, and the main test compares the two snapshots field by field. Two smaller tests pin the
 * resulting order and the case of a piece that is already in the tray.
 */
#include "gameplay/deck/DeckHolder.h"

#include "gameplay/DeckFixture.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DeckTests::DeckFixture;
using Varnet::Gameplay::DeckHolder;
using Varnet::Gameplay::Piece;

// What a slot row looks like right after the insertions and once the drop-ins have ended.
struct Snapshot {
    // Row comes from the parenting in the scene and Recorded from the slots' own Piece references,
    // so an insertion that updates only one of them shows up. Settled is the recorded row read
    // again 20 frames later.
    std::string Row, Recorded, Settled;
    std::vector<float> DropHeights;  // local y of each slot's piece, the frame it came in
    std::vector<float> ColliderSide; // each slot's piece's collider height
    // HeldHere follows the link back from the piece to its slot. Both flags are false for an empty
    // slot.
    std::vector<bool> HeldHere, Masked;
};

struct HoldEachCase {
    const char* Name;
    int Slots;
    std::string Before; // as Fill takes it
    int At;             // slot inserted into
    int Inserted;       // new pieces, named after the ones Before uses
};

class DeckHoldEachTest : public DeckFixture {
public:
    // Builds the case's row, inserts its new pieces one Hold at a time or as one batch, and
    // describes the outcome; then leaves the tray empty for the next run.
    Snapshot Run(const HoldEachCase& c, bool batch) {
        // Letters come from the size of this list, so it must be empty for the first piece to be
        // A.
        Pieces.clear();
        StartLevel(c.Slots);
        Fill(c.Before);
        std::vector<Piece*> fresh;
        // StartLevel has made c.Slots pieces already, so with six slots the new ones are G, H and
        // I, even where Before skips a letter.
        for (int i = 0; i < c.Inserted; ++i)
            fresh.push_back(MakePiece());
        if (batch) {
            Slot(c.At)->HoldEach(fresh);
        } else {
            for (Piece* piece : fresh)
                Slot(c.At)->Hold(piece);
        }
        // No frame runs between the insertions and these readings, so the drop heights are the
        // starting ones.
        Snapshot s;
        s.Row = Row();
        s.Recorded = RecordedRow();
        for (int i = 0; i < c.Slots; ++i) {
            Piece* piece = Slot(i)->Piece.Get();
            // -1 marks an empty slot and keeps entry i of each list matched to slot i.
            s.DropHeights.push_back(piece != nullptr ? piece->transform()->localPosition().y : -1.0f);
            s.ColliderSide.push_back(piece != nullptr ? piece->BoxCollider2D()->size().y : -1.0f);
            s.HeldHere.push_back(piece != nullptr && piece->HolderAs<DeckHolder>() == Slot(i));
            s.Masked.push_back(piece != nullptr && piece->MainSprite->maskInteraction() ==
                                                       Engine::SpriteMaskInteraction::VisibleInsideMask);
        }
        Frames(20);
        s.Settled = RecordedRow();
        for (int i = 0; i < c.Slots; ++i) {
            if (Piece* piece = Slot(i)->Piece.Get()) {
                EXPECT_NEAR(piece->transform()->localPosition().y, 0.0f, 1e-5f) << "slot " << i;
            }
        }
        // Pieces that never entered a slot are destroyed here too. A reference may be empty by
        // now, hence the check.
        TheDeck->DestroyHolders();
        for (auto& piece : Pieces)
            if (piece) Engine::Object::DestroyImmediate(piece->gameObject());
        Pieces.clear();
        return s;
    }
};

TEST_F(DeckHoldEachTest, ABatchLeavesTheRowExactlyAsOneHoldPerPiece) {
    // "ABCD.F" has a single gap: the first insertion at slot 0 uses it up, and with three pieces
    // the other two find no room.
    const HoldEachCase cases[] = {
        {"empty tray, the whole level", 12, "", 0, 12},
        {"empty tray, fewer pieces than slots", 8, "", 0, 5},
        {"a run and a gap to push into", 9, "AB.C", 0, 3},
        {"pushing the run into the last slot", 6, "ABCD.F", 0, 1},
        {"full after the first, the rest refused", 6, "ABCD.F", 0, 3},
        {"into a slot in the middle", 9, "A.BC", 2, 4},
        {"into an empty slot behind the run", 7, "AB", 3, 2},
        {"nothing to insert", 4, "AB", 0, 0},
    };
    for (const HoldEachCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Snapshot single = Run(c, false);
        const Snapshot batch = Run(c, true);
        EXPECT_EQ(batch.Row, single.Row);
        EXPECT_EQ(batch.Recorded, single.Recorded);
        EXPECT_EQ(batch.Settled, single.Settled);
        // Compared without a tolerance: both ways must start each drop-in from the very same
        // height.
        EXPECT_EQ(batch.DropHeights, single.DropHeights);
        EXPECT_EQ(batch.ColliderSide, single.ColliderSide);
        EXPECT_EQ(batch.HeldHere, single.HeldHere);
        EXPECT_EQ(batch.Masked, single.Masked);
    }
}

TEST_F(DeckHoldEachTest, ThePieceInsertedLastIsInFrontAndTheFirstFurthestRight) {
    StartLevel(4);
    std::vector<Piece*> pieces{PieceNamed('A'), PieceNamed('B'), PieceNamed('C')};
    // A goes in first, B pushes it to slot 1, and C pushes both on: "A...", "BA..", "CBA.".
    Slot(0)->HoldEach(pieces);
    EXPECT_EQ(Row(), "CBA.");
    EXPECT_EQ(RecordedRow(), "CBA.");
}

TEST_F(DeckHoldEachTest, APieceAlreadyInTheTrayIsTakenOneHoldAtATime) {
    StartLevel(5);
    Fill("AB");
    // B already sits in slot 1 while C and D come from outside, so the batch mixes a move within
    // the tray with new arrivals.
    std::vector<Piece*> pieces{PieceNamed('C'), PieceNamed('B'), PieceNamed('D')};
    Slot(0)->HoldEach(pieces);
    // Copied before DestroyHolders takes away the slots it is read from.
    const std::string batch = RecordedRow();
    TheDeck->DestroyHolders();
    Pieces.clear();
    StartLevel(5);
    Fill("AB");
    for (char letter : std::string("CBD"))
        Slot(0)->Hold(PieceNamed(letter));
    EXPECT_EQ(batch, RecordedRow());
}

} // namespace
