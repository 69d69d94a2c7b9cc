#include "gameplay/pieces/Piece.h"

#include "gameplay/BoardTestScene.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/tweens/Tweens.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Varnet::Gameplay::BoardHolder;
using Varnet::Gameplay::Deck;
using Varnet::Gameplay::DeckHolder;
using Varnet::Gameplay::NeighbourType;
using Varnet::Gameplay::Piece;

namespace {

class PieceTest : public Testing::BoardTestScene {
public:
    // A 3 x 4 board with piece 1 at home and a tray; the rest of the pieces nowhere yet.
    void SetUpPlay() {
        Build(3, 4);
        Tray = BuildTray();
        TheBoard->Decks = {Tray};
        Place(1, 1);
    }
    DeckHolder* Slot(int i) const { return Tray->Holders[static_cast<std::size_t>(i)].Get(); }
    Engine::Vector3 SlotPos(int i) const { return Slot(i)->transform()->position(); }

    Deck* Tray = nullptr;
};

} // namespace

// Where a piece starts, where it is let go, and what the drop must do.
struct ReleaseCase {
    const char* Name;
    int FromCell; // -1: from tray slot 0
    int OverCell; // -1: over tray slot 2, -2: far off everything
    Engine::Vector3 Offset;
    int ExpectedCell; // -1: a tray slot
    int Dropped, CountMoves;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.Name;
}

class PieceReleaseTest : public PieceTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PieceReleaseTest, ChoosesItsHolderAndCountsTheMoveByTheRules) {
    const ReleaseCase& c = GetParam();
    SetUpPlay();
    Piece* piece = P(5);
    if (c.FromCell >= 0)
        Place(5, c.FromCell);
    else {
        Slot(0)->Hold(piece);
        Frames(15);
    }
    Testing::BoardEventLog events;
    const Engine::Vector3 over = c.OverCell >= 0    ? CellPos(c.OverCell)
                                 : c.OverCell == -1 ? SlotPos(2)
                                                    : Engine::Vector3(40.0f, 40.0f, 0.0f);
    Move(piece, over + c.Offset);

    if (c.ExpectedCell >= 0) {
        EXPECT_EQ(piece->HolderAs<BoardHolder>(), H(c.ExpectedCell)) << c.Name;
        EXPECT_EQ(H(c.ExpectedCell)->Piece.Get(), piece) << c.Name;
        EXPECT_EQ(piece->transform()->parent(), H(c.ExpectedCell)->transform()) << c.Name;
    } else {
        EXPECT_NE(piece->HolderAs<DeckHolder>(), nullptr) << c.Name;
    }
    EXPECT_EQ(events.Dropped, c.Dropped) << c.Name;
    EXPECT_EQ(events.CountMoves, c.CountMoves) << c.Name;
    EXPECT_EQ(events.Snap, 1) << c.Name;
    EXPECT_FALSE(piece->Selected) << c.Name;
    EXPECT_EQ(piece->Shadow->sortingOrder(), 59) << c.Name;
}

// Piece 1 sits in cell 1; piece 5 starts in cell 5 or in tray slot 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, PieceReleaseTest,
    ::testing::Values(
        ReleaseCase{"into a free cell", 5, 6, {}, 6, 1, 1},
        ReleaseCase{"back into its own cell: a drop, not a move", 5, 5, {}, 5, 1, 0},
        // Cell 1's free neighbours: 2 is nearest to a point right of its centre (5 is free too).
        ReleaseCase{
            "onto an occupied cell: the nearest free cell, no move", 5, 1, {0.3f, -0.1f, 0.0f}, 2, 1, 0},
        ReleaseCase{"from the board into the tray: a move", 5, -1, {}, -1, 1, 1},
        ReleaseCase{"within the tray: no move", -1, -1, {}, -1, 1, 0},
        ReleaseCase{"from the tray onto the board: a move", -1, 6, {}, 6, 1, 1},
        // Past the right edge the centre misses; of the two corners over cells, the nearer
        // (bottom left, over cell 7) wins over the first one probed (top left, over cell 3).
        ReleaseCase{"half off a cell: under its nearest corner", 5, 7, {0.6f, 0.1f, 0.0f}, 7, 1, 1},
        ReleaseCase{"over nothing: back where it came from", 5, -2, {}, 5, 0, 0}),
    [](const ::testing::TestParamInfo<ReleaseCase>& param) { return std::to_string(param.index); });

TEST_F(PieceTest, AnOccupiedCellWithNoFreeNeighbourSendsThePieceBack) {
    // Two rows of three: cell 0 touches 1, 3 and 4 only.
    Build(2, 3);
    for (int i : {0, 1, 3, 4, 5})
        Place(i, i);
    Testing::BoardEventLog events;
    Move(P(5), CellPos(0));
    EXPECT_EQ(events.Dropped, 0);
    EXPECT_EQ(events.CountMoves, 0);
    EXPECT_EQ(events.Snap, 1);
    EXPECT_EQ(P(5)->HolderAs<BoardHolder>(), H(5));
    EXPECT_EQ(P(5)->transform()->localPosition(), Engine::Vector3::Zero());
}

TEST_F(PieceTest, AFixedPieceCannotBePickedUp) {
    Build(2, 2, {2});
    Place(2, 2);
    P(2)->OnSelect(70);
    EXPECT_FALSE(P(2)->Selected);
    EXPECT_EQ(P(2)->transform()->parent(), H(2)->transform());
    EXPECT_EQ(P(2)->MainSprite->sortingOrder(), 60);
}

TEST_F(PieceTest, PickingLiftsThePieceOutAboveTheOthers) {
    SetUpPlay();
    TheBoard->transform()->SetLocalScale({0.8f, 0.8f, 1.0f});
    Slot(0)->Hold(P(4));
    Frames(15);
    Piece* piece = P(4);
    piece->OnSelect(130);
    EXPECT_TRUE(piece->Selected);
    EXPECT_EQ(piece->transform()->parent(), nullptr);
    EXPECT_EQ(piece->BoxCollider2D()->size(), Engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(piece->MainSprite->sortingOrder(), 130);
    EXPECT_EQ(piece->Shadow->sortingOrder(), 129);
    EXPECT_EQ(piece->MainSprite->maskInteraction(), Engine::SpriteMaskInteraction::None);
    EXPECT_EQ(piece->OnSelectHolder(), Slot(0));
    Frames(13);
    EXPECT_NEAR(piece->transform()->localScale().x, 0.88f, 1e-5f);
}

TEST_F(PieceTest, DraggingHighlightsTheLandingCell) {
    SetUpPlay();
    Place(5, 5);
    Pick(P(5));
    DragTo(P(5), CellPos(6));
    EXPECT_TRUE(H(6)->Reservered);
    EXPECT_EQ(P(5)->LastHolder.Get(), H(6));
    // Over an occupied cell the free cell nearest the piece lights up instead.
    DragTo(P(5), CellPos(1) + Engine::Vector3(0.3f, -0.1f, 0.0f));
    EXPECT_FALSE(H(6)->Reservered);
    EXPECT_FALSE(H(1)->Reservered);
    EXPECT_TRUE(H(2)->Reservered);
    EXPECT_EQ(P(5)->NearestHolder.Get(), H(2));
    // Over the tray nothing changes; off everything the highlight goes.
    DragTo(P(5), SlotPos(3));
    EXPECT_TRUE(H(2)->Reservered);
    DragTo(P(5), {40.0f, 40.0f, 0.0f});
    EXPECT_FALSE(H(2)->Reservered);
    Release(P(5));
}

TEST_F(PieceTest, WithoutAHeldPointerNothingIsHighlighted) {
    SetUpPlay();
    Place(5, 5);
    Pick(P(5));
    P(5)->transform()->SetPosition(CellPos(6));
    Frames(1);
    EXPECT_FALSE(H(6)->Reservered);
}

// Whichever device drags, and whatever the machine says about touch: a mouse on a touchscreen
// laptop lights the landing cell as a finger on a phone does.
struct HighlightCase {
    const char* Name;
    bool TouchSupported;
    bool Finger;
};

class PieceHighlightTest : public PieceTest, public ::testing::WithParamInterface<HighlightCase> {
public:
    void TearDown() override {
        Engine::Input::SetTouchSupported(false);
        PieceTest::TearDown();
    }
};

TEST_P(PieceHighlightTest, ADraggedPieceHighlightsTheLandingCell) {
    const HighlightCase& c = GetParam();
    Engine::Input::SetTouchSupported(c.TouchSupported);
    SetUpPlay();
    Place(5, 5);
    Pick(P(5));
    const Engine::Vector2 at{10.0f, 10.0f};
    if (c.Finger)
        Engine::Input::InjectTouchDown(at);
    else
        Engine::Input::InjectMouseDown(0, at);
    Engine::Tweens::Kill(P(5)->transform());
    P(5)->transform()->SetPosition(CellPos(6));
    Frames(2);
    EXPECT_TRUE(H(6)->Reservered);
    if (c.Finger)
        Engine::Input::InjectTouchUp(at);
    else
        Engine::Input::InjectMouseUp(0, at);
    Frames(1);
    Release(P(5));
}

INSTANTIATE_TEST_SUITE_P(Pointers, PieceHighlightTest,
                         ::testing::Values(HighlightCase{"MouseOnADesktop", false, false},
                                           HighlightCase{"MouseOnATouchscreen", true, false},
                                           HighlightCase{"FingerOnAPhone", true, true}),
                         [](const ::testing::TestParamInfo<HighlightCase>& p) {
                             return std::string(p.param.Name);
                         });

TEST_F(PieceTest, CornerPointsSitAtTheCornersOfTheBody) {
    Build(2, 2);
    Piece* piece = P(3);
    const Engine::Vector3 p = piece->transform()->position();
    // Half the drawn width of the first piece's body, board fitting included.
    const float s = P(0)->MainSprite->bounds().width / 2.0f;
    ASSERT_GT(s, 0.4f);
    struct Corner {
        const Engine::Ref<Engine::Transform>& Point;
        const char* Name;
        float Dx, Dy;
    };
    const Corner corners[] = {{piece->TopLeftPoint, "Top left point", -s, s},
                              {piece->TopRightPoint, "Top right point", s, s},
                              {piece->BottomLeftPoint, "Bottom left point", -s, -s},
                              {piece->BottomRightPoint, "Bottom right point", s, -s}};
    for (const Corner& c : corners) {
        ASSERT_TRUE(c.Point) << c.Name;
        EXPECT_EQ(c.Point->gameObject()->name(), c.Name);
        EXPECT_EQ(c.Point->parent(), piece->transform());
        EXPECT_NEAR(c.Point->position().x, p.x + c.Dx, 1e-5f) << c.Name;
        EXPECT_NEAR(c.Point->position().y, p.y + c.Dy, 1e-5f) << c.Name;
    }
    EXPECT_FALSE(piece->Dot->gameObject()->activeSelf());
    EXPECT_EQ(piece->MainSpriteColor, ColorOf(3, 4));
}

TEST_F(PieceTest, GroupedIsRaisedOnlyWhenTheLinkCountGrows) {
    Build(3, 3);
    Testing::BoardEventLog events;
    Piece* piece = P(4);
    piece->SetGroupNeighbour(NeighbourType::Up, P(1));
    EXPECT_EQ(events.Grouped, 1);
    piece->SetGroupNeighbour(NeighbourType::Right, P(5));
    EXPECT_EQ(events.Grouped, 2);
    EXPECT_EQ(piece->NeighboursCount(), 2);
    piece->SetGroupNeighbour(NeighbourType::Right, P(5)); // the same link again
    piece->SetGroupNeighbour(NeighbourType::Up, nullptr);
    piece->SetGroupNeighbour(NeighbourType::Right, nullptr);
    EXPECT_EQ(events.Grouped, 2);
    EXPECT_EQ(piece->NeighboursCount(), 0);
    EXPECT_FALSE(piece->HasNeighbours());
    EXPECT_EQ(piece->LastNeighboursCount(), 0);
    // The map keeps its four sides in walking order.
    std::vector<NeighbourType> sides;
    for (const auto& entry : piece->GroupedNeighbours())
        sides.push_back(entry.first);
    EXPECT_EQ(sides, (std::vector<NeighbourType>{NeighbourType::Up, NeighbourType::Right, NeighbourType::Down,
                                                 NeighbourType::Left}));
}
