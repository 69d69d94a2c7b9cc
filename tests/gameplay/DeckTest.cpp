#include "DeckFixture.h"

#include "gameplay/deck/TrayLayout.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteMask.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace DeckTests;
using Varnet::Gameplay::DeckHolder;
using Varnet::Gameplay::Piece;

namespace {

class DeckTest : public DeckFixture {};

float Alpha(Engine::Transform* part) {
    return part->gameObject()->GetComponent<Engine::SpriteRenderer>()->color().a;
}

} // namespace

TEST_F(DeckTest, LevelStartBuildsOneSquareSlotPerBoardPieceOnTheStrip) {
    const float pieceSize = 10.0f / 23.0f;
    EXPECT_FLOAT_EQ(TheDeck->WorldScreenWidth, 5.625f);
    EXPECT_FLOAT_EQ(TheDeck->StartingPoint, -2.2f);
    EXPECT_FLOAT_EQ(TheDeck->Height, 10.0f / 27.0f);
    EXPECT_FLOAT_EQ(TheDeck->PieceSize, pieceSize);
    EXPECT_FLOAT_EQ(TheDeck->transform()->localScale().y, 10.0f / 27.0f);

    for (int i = 0; i < 5; ++i)
        MakePiece();
    TheBoard->Pieces.assign(Pieces.begin(), Pieces.end());
    LevelManager::LevelStart.Raise(1);
    ASSERT_EQ(TheDeck->Holders.size(), 5u);
    EXPECT_EQ(TheDeck->HolderDistances.size(), 5u);
    EXPECT_EQ(Slot(3)->DeckHolderID, -1) << "the index is taken on the slot's first frame";
    Frames(1);

    for (int i = 0; i < 5; ++i) {
        DeckHolder* slot = Slot(i);
        EXPECT_EQ(slot->DeckHolderID, i);
        EXPECT_EQ(slot->Deck.Get(), TheDeck);
        EXPECT_TRUE(slot->gameObject()->CompareTag("DeckHolder"));
        EXPECT_EQ(slot->transform()->parent(), TheDeck->Content.Get());
        EXPECT_NEAR(slot->transform()->localPosition().x, -2.2f + 2.0f * pieceSize * static_cast<float>(i),
                    1e-5f);
        EXPECT_EQ(slot->transform()->localScale(), Engine::Vector3(pieceSize, pieceSize, 1.0f));
        // Square on screen although the deck is squashed in y.
        const Engine::Vector3 world = slot->transform()->lossyScale();
        EXPECT_NEAR(world.x, pieceSize, 1e-5f);
        EXPECT_NEAR(world.y, pieceSize, 1e-5f);
        EXPECT_NEAR(slot->transform()->position().x, -2.2f + 2.0f * pieceSize * static_cast<float>(i), 1e-5f);
    }
}

TEST_F(DeckTest, InsertingIntoAFullSlotPushesThePiecesToItsRightOneSlotAndLosesNone) {
    struct Case {
        const char* Before;
        int Slot;
        const char* After;
    };
    const Case cases[] = {
        {"ABC..", 1, "AXBC."}, // three pieces, each one slot further
        {"ABC.", 0, "XABC"},   // the front of the tray, as dealing inserts
        {"AB.C", 0, "XABC"},   // the push stops at the first gap
        {"A.B.", 1, "AXB."},   // an empty slot takes the piece and nothing moves
        {"ABC.", 3, "ABCX"},   // the last slot, empty
        {"ABCD", 1, "ABCD"},   // full to the end: refused, nothing moves
        {"ABCD", 3, "ABCD"},   // the last slot, full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Before) + " at " + std::to_string(c.Slot));
        TheDeck->DestroyHolders();
        Pieces.clear();
        const int slots = static_cast<int>(std::string(c.Before).size());
        StartLevel(slots);
        Piece* x = MakePiece(); // not one of the board's: the tray has no slot to spare for it
        ASSERT_NE(x, nullptr);
        x->gameObject()->SetName("X");
        const Engine::Vector3 xStart = x->transform()->position();
        Fill(c.Before);

        Slot(c.Slot)->Hold(x);
        EXPECT_EQ(Row(), c.After);
        EXPECT_EQ(RecordedRow(), c.After);
        for (int i = 0; i < slots; ++i) {
            DeckHolder* slot = Slot(i);
            if (!slot->Piece) continue;
            Piece* p = slot->Piece.Get();
            EXPECT_EQ(p->Holder(), slot) << i;
            EXPECT_EQ(p->BoxCollider2D()->size(), Engine::Vector2(1.75f, 1.75f)) << i;
            EXPECT_EQ(p->MainSprite->maskInteraction(), Engine::SpriteMaskInteraction::VisibleInsideMask)
                << i;
        }
        if (std::string(c.Before) == c.After) {
            EXPECT_EQ(x->transform()->parent(), nullptr);
            EXPECT_EQ(x->Holder(), nullptr);
            EXPECT_EQ(x->transform()->position(), xStart);
        }
        // The pieces drop in from above and come to rest in their slots.
        Frames(15);
        EXPECT_EQ(Row(), c.After);
        for (int i = 0; i < slots; ++i) {
            if (!Slot(i)->Piece) continue;
            EXPECT_EQ(Slot(i)->Piece->transform()->localPosition(), Engine::Vector3::Zero()) << i;
        }
    }
}

TEST_F(DeckTest, AnInsertedPieceDropsInFromOneColliderHeightAboveTheSlot) {
    StartLevel(3);
    Fill("A..");
    Piece* b = PieceNamed('B');
    Slot(0)->Hold(b); // a piece off the board: its collider is one unit tall
    EXPECT_EQ(b->transform()->localPosition(), Engine::Vector3(0.0f, 1.0f, 0.0f));
    // A pushes on with the tray's larger collider.
    EXPECT_EQ(PieceNamed('A')->transform()->localPosition(), Engine::Vector3(0.0f, 1.75f, 0.0f));
    Frames(13);
    EXPECT_EQ(b->transform()->localPosition(), Engine::Vector3::Zero());
}

TEST_F(DeckTest, GapsCloseLeftwardsOneSlotPerFramePerPiece) {
    StartLevel(7);
    Fill("ABCDE..");
    // Two pieces taken out leave two gaps.
    PieceNamed('A')->OnSelect(100);
    PieceNamed('C')->OnSelect(110);
    const std::vector<std::string> frames = {"B.DE...", "BDE...."};
    std::string previous = ".B.DE..";
    for (const std::string& expected : frames) {
        Frames(1);
        EXPECT_EQ(Row(), expected);
        EXPECT_EQ(RecordedRow(), expected);
        // No piece moved further than one slot this frame.
        for (char piece : std::string("BDE"))
            EXPECT_LE(static_cast<int>(previous.find(piece)) - static_cast<int>(expected.find(piece)), 1)
                << piece;
        previous = expected;
    }
    Frames(5);
    EXPECT_EQ(Row(), "BDE....");
}

TEST_F(DeckTest, APieceOnTheTrayGoesToTheSlotNearestItsXWithTiesToTheLeft) {
    StartLevel(4);
    // Slots one unit apart make the ties exact.
    for (int i = 0; i < 4; ++i)
        Slot(i)->transform()->SetLocalPosition({-1.5f + static_cast<float>(i), 0.0f, 0.0f});
    struct Case {
        float X, Offset;
        int Expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1},   // exactly between slots 1 and 2
        {0.01f, 0.0f, 2},  //
        {-0.01f, 0.0f, 1}, //
        {0.5f, 0.0f, 2},   // on slot 2
        {-9.0f, 0.0f, 0},  // far left
        {9.0f, 0.0f, 3},   // far right
        {0.0f, -1.0f, 2},  // the strip scrolled: slots 2 and 3 tie now
        {-0.5f, 0.5f, 0},  // scrolled the other way: on the tie of slots 0 and 1
    };
    for (const Case& c : cases) {
        SetOffset(c.Offset);
        EXPECT_EQ(TheDeck->FindClosestHolder({c.X, 7.0f, -3.0f}), Slot(c.Expected)) << c.X << " " << c.Offset;
    }
    SetOffset(0.0f);
    Piece* a = PieceNamed('A');
    a->transform()->SetPosition({0.0f, 0.3f, 1.0f});
    TheDeck->Hold(a);
    EXPECT_EQ(Row(), ".A..");
}

TEST_F(DeckTest, APieceDroppedFromTheBoardOntoTheTrayLandsInTheSlotNearestItsX) {
    struct Case {
        float NearSlot; // x, in slot pitches from the first slot
        const char* After;
    };
    const Case cases[] = {
        {2.3f, "ABXC.."}, // nearer slot 2 than 3: C makes room
        {0.7f, "AXBC.."}, // nearer slot 1: B and C make room
        {4.2f, "ABC.X."}, // an empty slot; the gap closes on the next frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.NearSlot);
        TheDeck->DestroyHolders();
        Pieces.clear();
        StartLevel(6);
        Fill("ABC...");
        Piece* x = PieceNamed('D');
        x->gameObject()->SetName("X");
        x->OnSelect(100);
        const float pitch = 2.0f * TheDeck->PieceSize;
        x->transform()->SetPosition({TheDeck->StartingPoint + c.NearSlot * pitch, 0.1f, 1.0f});
        x->OnRelease();
        EXPECT_EQ(Row(), c.After);
        EXPECT_EQ(x->Holder(), Slot(static_cast<int>(std::string(c.After).find('X'))));
    }
}

TEST_F(DeckTest, TrayPiecesAreDrawnOnlyInsideTheTrayMask) {
    StartLevel(12);
    Fill("ABCDEFGHI...");
    Frames(20);
    const Engine::SpriteMask* mask = TrayPart("Frame/Mask")->gameObject()->GetComponent<Engine::SpriteMask>();
    const Engine::Rect world = mask->bounds();
    const Engine::Vector2 low = ToScreen({world.x, world.y, 0.0f});
    const Engine::Rect expected(low.x, low.y, world.width * PixelsPerUnit, world.height * PixelsPerUnit);
    auto quadOf = [&](const std::string& source) -> const Engine::DrawQuad* {
        for (const auto& q : Backend->LastFrame().Quads())
            if (q.source != nullptr && source == q.source) return &q;
        return nullptr;
    };
    for (const char* name : {"Main A", "Main B"}) {
        const Engine::DrawQuad* quad = quadOf(name);
        ASSERT_NE(quad, nullptr) << name;
        EXPECT_TRUE(quad->clipped) << name;
        EXPECT_NEAR(quad->clip.x, expected.x, 0.05f) << name;
        EXPECT_NEAR(quad->clip.y, expected.y, 0.05f) << name;
        EXPECT_NEAR(quad->clip.width, expected.width, 0.05f) << name;
        EXPECT_NEAR(quad->clip.height, expected.height, 0.05f) << name;
    }
    // Slot 8 lies beyond the strip's right end: its piece is not drawn at all.
    ASSERT_GT(Slot(8)->transform()->position().x - 0.5f, world.x + world.width);
    EXPECT_EQ(quadOf("Main I"), nullptr);
    // The strip holds the whole first slot.
    EXPECT_LT(world.x, Slot(0)->gameObject()->GetComponent<Engine::SpriteRenderer>()->bounds().x);

    // Picked up, a piece is drawn everywhere again.
    PieceNamed('B')->OnSelect(100);
    PieceNamed('B')->transform()->SetPosition({0.0f, 3.0f, 1.0f});
    Frames(1);
    const Engine::DrawQuad* lifted = quadOf("Main B");
    ASSERT_NE(lifted, nullptr);
    EXPECT_FALSE(lifted->clipped);
}

TEST_F(DeckTest, LevelEventsFadeAndClearTheTray) {
    struct Case {
        const char* Name;
        std::function<void()> Raise;
        bool SlotsKept;
        float BackgroundAlpha;
    };
    const Case cases[] = {
        {"level fail", [] { LevelManager::LevelFail.Raise(); }, true, 0.0f},
        {"level complete", [] { LevelManager::LevelComplete.Raise(1); }, true, 0.0f},
        {"level reset", [] { LevelManager::LevelReset.Raise(1); }, false, 0.0f},
        {"back from the level", [] { Varnet::UserInterface::UIManager::HideDeck.Raise(0); }, true, 0.0f},
        {"menu", [] { Varnet::UserInterface::UIManager::Menu.Raise(); }, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TheDeck->DestroyHolders();
        Pieces.clear();
        StartLevel(3);
        Fill("AB.");
        Frames(40);
        Engine::Ref<Piece> a = PieceNamed('A');
        c.Raise();
        Frames(40); // past the 0.5 s fade
        EXPECT_EQ(!TheDeck->Holders.empty(), c.SlotsKept);
        EXPECT_EQ(static_cast<bool>(a), c.SlotsKept) << "pieces resting in slots go with them";
        EXPECT_FLOAT_EQ(Alpha(TrayPart("Frame/Background")), c.BackgroundAlpha);
        EXPECT_FLOAT_EQ(Alpha(TrayPart("Frame/Left Arrow")), c.BackgroundAlpha * 0.5f);
        // A retry fades the tray back to its resting look.
        LevelManager::LevelRetried.Raise(1);
        Frames(40);
        EXPECT_FLOAT_EQ(Alpha(TrayPart("Frame/Background")), 1.0f);
        EXPECT_FLOAT_EQ(Alpha(TrayPart("Frame/Left Arrow")), 0.5f);
    }
}

TEST_F(DeckTest, ANewLevelShowsTheTrayAgainInItsRestingLook) {
    StartLevel(3);
    Frames(40);
    LevelManager::LevelFail.Raise();
    Frames(40);
    ASSERT_FLOAT_EQ(Alpha(TrayPart("Frame/Background")), 0.0f);
    // The next level is built while the tray is faded out.
    LevelManager::LevelReset.Raise(1);
    LevelManager::LevelStart.Raise(2);
    Frames(40);
    EXPECT_FLOAT_EQ(Alpha(TrayPart("Frame/Background")), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(TrayPart("Frame/Left Arrow")), 0.5f);
    ASSERT_EQ(TheDeck->Holders.size(), 3u);
    EXPECT_FLOAT_EQ(Slot(0)->gameObject()->GetComponent<Engine::SpriteRenderer>()->color().a, 1.0f);
}

TEST_F(DeckTest, ADisabledDeckIgnoresTheLevelEvents) {
    for (int i = 0; i < 3; ++i)
        MakePiece();
    TheBoard->Pieces.assign(Pieces.begin(), Pieces.end());
    TheDeck->gameObject()->SetActive(false);
    LevelManager::LevelStart.Raise(1);
    EXPECT_TRUE(TheDeck->Holders.empty());
    TheDeck->gameObject()->SetActive(true);
    LevelManager::LevelStart.Raise(1);
    EXPECT_EQ(TheDeck->Holders.size(), 3u);
}

TEST_F(DeckTest, FindLastDeckHolderWithPieceIsTheFirstEmptySlot) {
    StartLevel(4);
    EXPECT_EQ(TheDeck->FindLastDeckHolderWithPiece(), 0);
    Fill("AB.C");
    EXPECT_EQ(TheDeck->FindLastDeckHolderWithPiece(), 2);
    Slot(2)->Hold(PieceNamed('D'));
    EXPECT_EQ(TheDeck->FindLastDeckHolderWithPiece(), 3) << "all full: the last slot";
    TheDeck->DestroyHolders();
    EXPECT_EQ(TheDeck->FindLastDeckHolderWithPiece(), -1);
    EXPECT_EQ(TheDeck->FindClosestHolder({0.0f, 0.0f, 0.0f}), nullptr);
    Frames(3); // snap-back and gap closing with no slots
}
