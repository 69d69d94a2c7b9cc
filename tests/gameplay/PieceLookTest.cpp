/*
 * Checks how a piece looks on a built board: the colours and images of its tabs, its outline, its
 * brightening and scaling over time, its drawing order and its mask setting. A test that needs a
 * style sets the static ModeController flag before Build, then acts on a piece or raises the
 * level-complete event, steps time with Frames and reads the renderers. Frame counts are worked
 * out at 60 per second, with a small margin around the moment a change starts or ends.
 */
#include "gameplay/pieces/Piece.h"

#include "gameplay/BoardTestScene.h"
#include "gameplay/modes/ModeController.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "save/Persistent.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using Varnet::Gameplay::ModeController;
using Varnet::Gameplay::NeighbourType;
using Varnet::Gameplay::Piece;

namespace {

class PieceLookTest : public Testing::BoardTestScene {
public:
    // Pairs one side's tab renderer with the neighbour renderer the piece stores for that side.
    // Pointers to members let one loop read all four sides of whichever piece is at hand.
    struct Tab {
        Engine::Ref<Engine::SpriteRenderer> Piece::*Key;
        Engine::Ref<Engine::SpriteRenderer> Piece::*Neighbour;
        NeighbourType Side;
        const char* Child;
    };
    static constexpr std::array<Tab, 4> Tabs{
        {{&Piece::UpKey, &Piece::UpPiece, NeighbourType::Up, "Key Up"},
         {&Piece::RightKey, &Piece::RightPiece, NeighbourType::Right, "Key Right"},
         {&Piece::LeftKey, &Piece::LeftPiece, NeighbourType::Left, "Key Left"},
         {&Piece::DownKey, &Piece::DownPiece, NeighbourType::Down, "Key Down"}}};
};

::testing::AssertionResult Near(Engine::Color a, Engine::Color b, float tolerance = 1e-4f) {
    // Each channel is compared on its own, alpha included, so a faded colour does not pass for an
    // opaque one. A NaN channel makes its comparison false and so fails.
    if (std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
        std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r << ", " << b.g
           << ", " << b.b << ", " << b.a << ")";
}

} // namespace

TEST_F(PieceLookTest, MultiColourTabsTakeTheColourOfTheCellTheyReachInto) {
    ModeController::MultiColorPiece = true;
    Build(3, 4);
    int rightTabs = 0, tabs = 0;
    for (int id = 0; id < 12; ++id) {
        Piece* piece = P(id);
        for (const Tab& tab : Tabs) {
            const auto& key = piece->*tab.Key;
            // A side without a tab has an empty reference and is skipped, which is why the tabs
            // are counted.
            if (!key) continue;
            ++tabs;
            // A tab needs a cell to reach into; a missing neighbour ends the test before it is
            // dereferenced.
            Piece* neighbour = TheBoard->GetAdjacentPiece(id, tab.Side);
            ASSERT_NE(neighbour, nullptr) << id << " " << tab.Child;
            EXPECT_EQ(key->color(), ColorOf(neighbour->ID, 12)) << id << " " << tab.Child;
            EXPECT_EQ((piece->*tab.Neighbour).Get(), neighbour->MainSprite.Get());
            EXPECT_NE(key->sprite(), nullptr);
            if (tab.Side == NeighbourType::Right) {
                ++rightTabs;
                EXPECT_EQ(piece->RightKeyColor, ColorOf(id + 1, 12)) << id;
            }
        }
    }
    // Without these counts a board that made no tabs would pass, every check above being skipped.
    // A 3 x 4 board has 17 inner borders, 9 between columns and 8 between rows.
    EXPECT_GT(rightTabs, 0);
    EXPECT_GT(tabs, 8);
}

TEST_F(PieceLookTest, SingleColourPiecesDropTheirTabImages) {
    Build(3, 4);
    for (int id = 0; id < 12; ++id) {
        for (const Tab& tab : Tabs) {
            EXPECT_FALSE(P(id)->*tab.Key) << id << " " << tab.Child;
            Engine::Transform* child = P(id)->transform()->Find(tab.Child);
            // The child or its renderer may be absent; only a renderer that exists has to be
            // without an image.
            auto* sprite =
                child != nullptr ? child->gameObject()->GetComponent<Engine::SpriteRenderer>() : nullptr;
            if (sprite != nullptr) {
                EXPECT_FALSE(sprite->sprite()) << id << " " << tab.Child;
            }
        }
    }
}

TEST_F(PieceLookTest, TheOutlineStyleDrawsAHalfBlackOutlineJustAboveTheBody) {
    ModeController::PieceOutline = true;
    Build(2, 2);
    Frames(18);
    EXPECT_TRUE(Near(P(0)->Outline->color(), {0.0f, 0.0f, 0.0f, 0.5f}));
    // The outline must follow a later change of the body's order, not just the order it had at
    // Build: 90 gives 91 one frame on.
    P(0)->MainSprite->SetSortingOrder(90);
    Frames(1);
    EXPECT_EQ(P(0)->Outline->sortingOrder(), 91);
}

TEST_F(PieceLookTest, AnimateColorBrightensAtOnceAndReturnsAfterTheLongerOfDelayAndHalfTime) {
    struct Case {
        float Delay, Time;
        // Counted from the call. In the first case 0.125 s is 7.5 frames, so frame 8 is bright;
        // 0.25 s is frame 15, so 14 is still bright; 0.375 s is 22.5, so 24 is back.
        int BrightAt, StillBrightAt, BackAt; // frames
    };
    // 0.25/0.25: bright by 0.125 s, back from 0.25 s to 0.375 s. 1.0/0.5: bright by 0.25 s,
    // back from 1.0 s to 1.25 s.
    const Case cases[] = {{0.25f, 0.25f, 8, 14, 24}, {1.0f, 0.5f, 16, 58, 78}};
    for (const Case& c : cases) {
        ModeController::MultiColorPiece = true;
        Build(2, 2);
        Piece* piece = P(0);
        ASSERT_TRUE(piece->DownKey);
        const Engine::Color base = piece->MainSpriteColor;
        const Engine::Color keyBase = piece->DownKeyColor;
        piece->AnimateColor(c.Delay, c.Time, 1.25f);
        Frames(c.BrightAt);
        EXPECT_TRUE(Near(piece->MainSprite->color(), base * 1.25f)) << c.Delay;
        EXPECT_TRUE(Near(piece->DownKey->color(), keyBase * 1.25f)) << c.Delay;
        // Frames adds to the time already run, so differences are passed: 8, then 6, then 10
        // frames reach 24.
        Frames(c.StillBrightAt - c.BrightAt);
        EXPECT_TRUE(Near(piece->MainSprite->color(), base * 1.25f)) << c.Delay;
        Frames(c.BackAt - c.StillBrightAt);
        EXPECT_TRUE(Near(piece->MainSprite->color(), base)) << c.Delay;
        EXPECT_TRUE(Near(piece->DownKey->color(), keyBase)) << c.Delay;
    }
}

TEST_F(PieceLookTest, FixingLocksFlashesTheFixedNeighboursAndRaisesFixedOnce) {
    Build(2, 2, {1});
    Place(0, 0);
    Place(1, 1);
    // Created after the pieces are placed, so the count covers the two Fix calls alone.
    Testing::BoardEventLog events;
    const Engine::Color neighbourBase = P(1)->MainSpriteColor;
    P(0)->MainSprite->SetSortingOrder(90); // drawn above the rest, as a picked piece is
    P(0)->Fix();
    P(0)->Fix();
    EXPECT_TRUE(P(0)->IsFixed);
    EXPECT_EQ(events.Fixed, 1);
    EXPECT_EQ(P(0)->MainSprite->sortingOrder(), 60);
    EXPECT_EQ(P(0)->Shadow->sortingOrder(), 59);
    // Without the outline style the outline flashes the correct colour and fades away.
    EXPECT_EQ(P(0)->Outline->sortingOrder(), 70);
    // Piece 1 was fixed from Build on, so it brightens when its neighbour locks.
    Frames(8);
    EXPECT_TRUE(Near(P(1)->MainSprite->color(), neighbourBase * 1.25f));
    // Frame 16 catches the outline in the saved colour and still mostly opaque; by frame 26 it
    // must have faded out completely.
    Frames(8);
    const Engine::Color correct = Varnet::Utils::Persistent::GameData()->CorrectOutLineColor;
    EXPECT_NEAR(P(0)->Outline->color().r, correct.r, 0.02f);
    EXPECT_GT(P(0)->Outline->color().a, 0.5f);
    Frames(10);
    EXPECT_FLOAT_EQ(P(0)->Outline->color().a, 0.0f);
}

TEST_F(PieceLookTest, LevelCompleteSquaresThePiecesAndPulsesThemInCellOrder) {
    ModeController::MultiColorPiece = true;
    Build(2, 2);
    for (int i = 0; i < 4; ++i)
        Place(i, i);
    // A copy of the shared pointer keeps the old image alive, so a new image cannot reuse its
    // address and compare equal.
    auto before = P(0)->MainSprite->sprite();
    Varnet::Gameplay::LevelManager::LevelComplete.Raise(1);
    // Two seconds over four cells: half a second between pulses.
    for (int i = 0; i < 4; ++i) {
        const std::shared_ptr<const Engine::Sprite>& square = P(i)->MainSprite->sprite();
        ASSERT_NE(square, nullptr);
        EXPECT_NE(square, before);
        EXPECT_NE(square->name().find("Square Piece"), std::string::npos);
        EXPECT_FLOAT_EQ(P(i)->Shadow->color().a, 0.0f);
        for (const Tab& tab : Tabs)
            if (P(i)->*tab.Key) {
                // The tab's renderer stays; only its image goes, or it would stick out of the
                // square.
                EXPECT_EQ((P(i)->*tab.Key)->sprite(), nullptr);
            }
    }
    // Frame 6 is 0.1 s, inside the first pulse. Piece 2 starts at 2 x 0.5 s, so its scale is still
    // exactly one.
    Frames(6);
    EXPECT_NE(P(0)->transform()->localScale().x, 1.0f);
    EXPECT_EQ(P(2)->transform()->localScale().x, 1.0f);
    // Frame 66 is 1.1 s, just after piece 2 has started.
    Frames(60);
    EXPECT_NE(P(2)->transform()->localScale().x, 1.0f);
    // Frame 126 is 2.1 s; the last pulse began at 1.5 s and must be over.
    Frames(60);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(P(i)->transform()->localScale().x, 1.0f, 1e-5f) << i;
}

TEST_F(PieceLookTest, OutlineStyleRaisesEachPieceByItsCellAtTheEnd) {
    ModeController::PieceOutline = true;
    Build(2, 2);
    Varnet::Gameplay::LevelManager::LevelComplete.Raise(1);
    Frames(95); // 3 x 0.5 s
    // Cell 3 ends six above the 60 a fixed piece rests at, with its shadow still one below its
    // body.
    EXPECT_EQ(P(3)->MainSprite->sortingOrder(), 66);
    EXPECT_EQ(P(3)->Shadow->sortingOrder(), 65);
}

TEST_F(PieceLookTest, MaskInteractionChangesTheWholePieceShadowAndOutlineIncluded) {
    ModeController::MultiColorPiece = true;
    Build(2, 2);
    Piece* piece = P(0);
    // True comes first, so the second round proves that the setting is taken back.
    for (bool inside : {true, false}) {
        piece->SetSpriteMaskInteraction(inside);
        const auto expected =
            inside ? Engine::SpriteMaskInteraction::VisibleInsideMask : Engine::SpriteMaskInteraction::None;
        for (const Engine::SpriteRenderer* part :
             {piece->MainSprite.Get(), piece->DownKey.Get(), piece->Shadow.Get(), piece->Outline.Get()})
            EXPECT_EQ(part->maskInteraction(), expected)
                << part->gameObject()->name() << " inside " << inside;
    }
}
