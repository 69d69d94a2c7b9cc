/*
 * Drives the piece selector through injected pointer input, one frame at a time, and checks what
 * gets picked, dragged, scrolled or dropped. Tests run once with a finger and once with the left
 * mouse button. SelectorTest builds the scene and turns world points into pixels; a test then
 * opens the board through CanPlay, presses, moves and lifts, and reads the selector, the piece and
 * the event counters. TapToPlaceTest adds a piece in the tray and the tap-to-place preference, and
 * TapDropTest repeats that set-up for a table of drop targets.
 */
#include "BoardTestScene.h"

#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/tweens/Tweens.h"
#include "save/TapToPlacePreference.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;
using Testing::BoardEventLog;
using Varnet::Gameplay::Selector;

enum class Pointer { Touch, Mouse };

// Gives the generated tests a readable suffix, /Touch or /Mouse, where gtest would otherwise
// append the parameter's index.
std::string Name(const testing::TestParamInfo<Pointer>& info) {
    return info.param == Pointer::Touch ? "Touch" : "Mouse";
}

// The board test scene with a playable 3x3 board, its pieces in cells, the selector set up
// as the game scene sets it, and one pointer (finger or left button) driven a frame at a time.
class SelectorTest : public Testing::BoardTestScene, public testing::WithParamInterface<Pointer> {
public:
    static constexpr float PixelsPerUnit = 192.0f; // 1920 pixels over 10 world units
    static constexpr float Offset = 0.6f;
    static constexpr float ScrollTime = 0.2f;

    void SetUp() override {
        BoardTestScene::SetUp();
        // Platform and injected pointer change together: a run is either a phone with a finger or
        // a desktop with a mouse, and the motion table below expects different margins from the
        // two.
        Engine::Application::SetPlatform(GetParam() == Pointer::Touch ? Engine::RuntimePlatform::Phone
                                                                      : Engine::RuntimePlatform::Desktop);
        Selector->LayerMask = Engine::LayerMask::Of({Varnet::Scenes::PieceTemplates::PieceLayer});
        Selector->OffsetY = Offset;
        Selector->DeckScrollTime = ScrollTime;
        // Pieces 0 to 6 go to the cells of the same number, so tests can pair P(4) with CellPos(4)
        // and H(4). For the last two, 15 - i turns 7 into 8 and 8 into 7.
        Build(3, 3);
        // Pieces 7 and 8 swapped: a drop never completes the level (which would end play).
        for (int i = 0; i < 9; ++i)
            Place(i, i < 7 ? i : 15 - i);
        // The events are static while the handlers capture this fixture, so the tokens are kept in
        // _Tokens and must not outlive it.
        _Tokens.push_back(Selector::OnPieceSelected.Subscribe(
            [this](Varnet::Gameplay::Piece* p) { Selected.push_back(p); }));
        _Tokens.push_back(Selector::OnPieceDropped.Subscribe([this] {
            ++DroppedEvents;
            // Listeners (the cells clearing their highlights) hear of a drop once the piece is down.
            if (Selector->SelectedPiece && Selector->SelectedPiece->Selected) ++DroppedBeforeRelease;
        }));
    }
    void TearDown() override {
        // Goes first, so that nothing raised while the scene is torn down reaches this fixture's
        // handlers.
        _Tokens.clear();
        Engine::Application::ResetForTesting();
        BoardTestScene::TearDown();
    }

    // The world origin lands on pixel (540, 960) and z is ignored. For example, (1, -1) becomes
    // (540 + 192, 960 - 192) = (732, 768).
    static Vector2 ToScreen(Vector3 world) {
        return {world.x * PixelsPerUnit + 540.0f, world.y * PixelsPerUnit + 960.0f};
    }

    // Returns after the frame in which the press was handled, so callers can check its effect at
    // once. A touch takes one frame and a mouse press two, which matters where frames are counted.
    void Down(Vector2 screen) {
        if (GetParam() == Pointer::Touch) {
            Input::InjectTouchDown(screen);
        } else {
            // A desktop pointer travels to where it presses; a jump would read as motion.
            Input::InjectMouseMove(screen);
            Frames(1);
            Input::InjectMouseDown(0, screen);
        }
        // MoveBy and Up work from this point, so they need a Down before them.
        _At = screen;
        Frames(1);
    }
    // One call is one frame of motion: the delta is what the selector sees in that frame, and a
    // longer gesture is a loop of calls.
    void MoveBy(Vector2 delta) {
        _At = _At + delta;
        if (GetParam() == Pointer::Touch)
            Input::InjectTouchMove(_At);
        else
            Input::InjectMouseMove(_At);
        Frames(1);
    }
    // Releases where the pointer last was, so the lift itself adds no motion.
    void Up() {
        if (GetParam() == Pointer::Touch)
            Input::InjectTouchUp(_At);
        else
            Input::InjectMouseUp(0, _At);
        Frames(1);
    }

    // Piece 2 moved into the first slot of a tray under the board.
    Varnet::Gameplay::Piece* TrayPiece() {
        // Sets Tray, which InTray dereferences, so this has to run before it. Taking piece 2 away
        // also leaves cell 2 free on the board.
        Tray = BuildTray();
        Frames(1);
        Tray->Holders[0]->Hold(P(2));
        // Gives the piece time to settle in its slot, because callers aim their press at its
        // current position.
        Frames(15);
        return P(2);
    }
    // True for the first slot alone; a piece held by another slot of the tray gives false.
    bool InTray(Varnet::Gameplay::Piece* piece) const {
        return piece->transform()->parent() == Tray->Holders[0]->transform();
    }

    std::vector<Varnet::Gameplay::Piece*> Selected;
    int DroppedEvents = 0;
    // Counts drop events heard while the selector still held a piece marked Selected. It has to
    // stay 0, since the release comes before the event.
    int DroppedBeforeRelease = 0;
    Varnet::Gameplay::Deck* Tray = nullptr;

private:
    Vector2 _At;
    std::vector<Engine::Subscription> _Tokens;
};

// The whole life of a drag: picked in the frame of the press, following with the offset, released
// by the lift, then a second pick to compare the drawing order with.
TEST_P(SelectorTest, APressOnABoardPiecePicksItAtOnceItFollowsWithTheOffsetAndTheLiftDropsIt) {
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    BoardEventLog log;
    Down(ToScreen(CellPos(4)));
    ASSERT_EQ(Selector->SelectedPiece.Get(), P(4));
    EXPECT_TRUE(P(4)->Selected);
    ASSERT_EQ(Selected, std::vector<Varnet::Gameplay::Piece*>{P(4)});
    // The order starts at 60 and a pick raises it by 10, so this first one gives 70 and the next
    // one below gives 80.
    EXPECT_EQ(P(4)->MainSprite->sortingOrder(), 70);
    EXPECT_EQ(Selector->LastSortingOrder, 70);

    MoveBy({96.0f, 192.0f}); // half a unit right, one unit up
    Frames(30);              // the follow settles on the pointer
    // The offset is added to y alone: the piece rides 0.6 units, or 115.2 pixels, above the
    // pointer and stays level with it in x.
    const Vector3 expected{CellPos(4).x + 0.5f, CellPos(4).y + 1.0f + Offset, 1.0f};
    const Vector3 at = P(4)->transform()->position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);

    Up();
    EXPECT_FALSE(Selector->SelectedPiece);
    EXPECT_FALSE(P(4)->Selected);
    EXPECT_EQ(DroppedEvents, 1);
    EXPECT_EQ(DroppedBeforeRelease, 0);
    EXPECT_EQ(log.Snap, 1) << "the piece's own release ran";

    // The next pick is drawn above the last.
    Frames(15);
    Down(ToScreen(CellPos(0)));
    EXPECT_EQ(Selector->SelectedPiece.Get(), P(0));
    EXPECT_EQ(P(0)->MainSprite->sortingOrder(), 80);
    Up();
    EXPECT_EQ(DroppedEvents, 2);
}

// A drag that moves every frame retargets one follow move; a pile of them would fight over the
// piece's position for as long as each lasts.
TEST_P(SelectorTest, ADragMovingEveryFrameKeepsOneFollowMoveOnThePiece) {
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    Down(ToScreen(CellPos(4)));
    ASSERT_EQ(Selector->SelectedPiece.Get(), P(4));
    Frames(30); // the pick's own scale-up is over
    for (int i = 0; i < 20; ++i)
        MoveBy({6.0f, 3.0f});
    // Twenty steps of (6, 3) pixels add up to (120, 60), which is 0.625 units right and 0.3125 up,
    // plus the vertical offset.
    const Vector3 expected{CellPos(4).x + 120.0f / PixelsPerUnit,
                           CellPos(4).y + 60.0f / PixelsPerUnit + Offset, 1.0f};
    Frames(15); // a still pointer lets the last move arrive
    const Vector3 at = P(4)->transform()->position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    // The pause above let the follow move finish, so a few more frames of motion are needed to
    // have one running when it is counted.
    for (int i = 0; i < 3; ++i)
        MoveBy({6.0f, 3.0f});
    // Kill returns how many tweens it ended on the transform. A new tween per frame of dragging
    // would make this 3 rather than 1.
    EXPECT_EQ(Engine::Tweens::Kill(P(4)->transform()), 1) << "follow moves alive on the dragged piece";
    Up();
}

TEST_P(SelectorTest, ATrayPieceHeldStillIsPickedOnlyOnceTheScrollTimeHasPassed) {
    Varnet::Gameplay::Piece* piece = TrayPiece();
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    Down(ToScreen(piece->transform()->position()));
    // A press on a tray piece is first held as pending, because it may still turn into a scroll. A
    // board piece is picked at once.
    EXPECT_TRUE(Selector->DeckPieceInput);
    EXPECT_FALSE(piece->Selected);
    // 0.2 seconds at 60 frames a second is 12 frames. Down has already run one with the button or
    // finger down, so the first check comes after 11 frames and the second after 14, on either
    // side of the limit.
    const int frames = static_cast<int>(ScrollTime * 60.0f);
    Frames(frames - 2);
    EXPECT_FALSE(piece->Selected) << "picked before the scroll time";
    Frames(3);
    EXPECT_TRUE(piece->Selected);
    EXPECT_EQ(Selector->SelectedPiece.Get(), piece);
    EXPECT_FALSE(Selector->DeckPieceInput);
    Up();
    EXPECT_EQ(DroppedEvents, 1);
}

TEST_P(SelectorTest, ASidewaysGestureOnATrayPieceScrollsTheTrayAndNeverPicksWhileItGoesOn) {
    Varnet::Gameplay::Piece* piece = TrayPiece();
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    Down(ToScreen(piece->transform()->position()));
    // The 40 frames are more than three times the 12 of the scroll time, so holding long enough
    // does not pick once the gesture is a scroll. The motion adds up to 480 pixels, or 2.5 units,
    // to the left.
    for (int i = 0; i < 40; ++i) // well past the scroll time
        MoveBy({-12.0f, 1.0f});
    EXPECT_FALSE(piece->Selected);
    EXPECT_TRUE(Selected.empty());
    EXPECT_TRUE(InTray(piece));
    EXPECT_LT(Tray->ContentOffset(), -1.0f) << "the tray took the gesture";
    Up();
    // The lift clears the pending press, and as nothing was picked no drop is announced.
    EXPECT_FALSE(Selector->DeckPieceInput);
    EXPECT_EQ(DroppedEvents, 0);
}

// One frame of motion on a pending tray piece: which way it counts, pixels per frame.
struct Motion {
    Vector2 Delta;
    // Picks takes the piece out of the tray, Scrolls hands the gesture to the strip. No row sets
    // both for one pointer; with neither, the press just stays pending.
    bool TouchPicks, TouchScrolls, MousePicks, MouseScrolls;
};

// The cases share one scene, so each must end with the piece in the first slot and the strip
// still, or the next press at the same start point would miss it.
TEST_P(SelectorTest, OneFrameOfMotionOnAPendingTrayPieceDecidesByItsDominantAxis) {
    // What counts is how far one axis leads the other. For a finger, (8, 4) leads by 4 and does
    // nothing, while (10, 4) leads by 6 and scrolls. For the mouse a lead of 4 is enough in both
    // directions, and the tie (5, 5) decides nothing.
    const std::vector<Motion> motions{
        {{0.0f, 20.0f}, true, false, true, false},  // up, out of the tray
        {{0.0f, -20.0f}, true, false, true, false}, // down counts the same
        {{20.0f, 0.0f}, false, true, false, true},  // sideways
        {{0.0f, 4.0f}, false, false, true, false},  // a finger's jitter is no pick
        {{8.0f, 4.0f}, false, false, false, true},  // sideways but within the finger's margin
        {{10.0f, 4.0f}, false, true, false, true},  // beyond the margin
        {{4.0f, 10.0f}, true, false, true, false},  //
        {{3.0f, 7.0f}, false, false, true, false},  // vertical but within the margin
        {{5.0f, 5.0f}, false, false, false, false}, // diagonal: neither
    };
    Varnet::Gameplay::Piece* piece = TrayPiece();
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    const Vector2 start = ToScreen(piece->transform()->position());
    for (const Motion& m : motions) {
        SCOPED_TRACE(testing::Message() << "delta " << m.Delta.x << ", " << m.Delta.y);
        const bool picks = GetParam() == Pointer::Touch ? m.TouchPicks : m.MousePicks;
        const bool scrolls = GetParam() == Pointer::Touch ? m.TouchScrolls : m.MouseScrolls;
        // Ends any drag the strip still has from the previous case, so DeckInput below reflects
        // this case's motion.
        Tray->Scroll.CancelDrag();
        Down(start);
        ASSERT_TRUE(Selector->DeckPieceInput);
        MoveBy(m.Delta);
        EXPECT_EQ(piece->Selected, picks);
        EXPECT_EQ(Tray->Scroll.DeckInput, scrolls);
        // A pick uses up the pending press. A scroll does not: the flag stays set until the lift
        // below clears it.
        EXPECT_EQ(Selector->DeckPieceInput, !picks);
        Up();
        EXPECT_FALSE(Selector->DeckPieceInput);
        // Back into the first slot, the strip at rest, for the next case.
        if (!InTray(piece)) Tray->Holders[0]->Hold(piece);
        Frames(120);
        ASSERT_TRUE(InTray(piece));
    }
}

// What keeps a press from picking: each case leaves the board otherwise playable.
struct Gate {
    const char* Name;
    // A plain function pointer, so the lambdas can capture nothing and get the selector passed in.
    // Where a case raises CanPlay with true first, it is the blocker raised after it that stops
    // the pick, not a board that was never opened.
    void (*Apply)(Selector&);
};

TEST_P(SelectorTest, NothingIsPickedWhileTheLevelIsNotPlayableOrTheInputIsLocked) {
    const std::vector<Gate> gates{
        {"before the board's CanPlay", [](Varnet::Gameplay::Selector&) {}},
        {"the board's CanPlay false",
         [](Varnet::Gameplay::Selector&) { Varnet::Gameplay::Board::CanPlay.Raise(false); }},
        {"locked",
         [](Varnet::Gameplay::Selector& s) {
             Varnet::Gameplay::Board::CanPlay.Raise(true);
             s.SetLock(true);
         }},
        {"Time game over",
         [](Varnet::Gameplay::Selector&) {
             Varnet::Gameplay::Board::CanPlay.Raise(true);
             Varnet::Gameplay::ChallengeModeTimerBar::GameOver.Raise();
         }},
        {"Moves game over",
         [](Varnet::Gameplay::Selector&) {
             Varnet::Gameplay::Board::CanPlay.Raise(true);
             Varnet::Gameplay::MovesMode::GameOver.Raise(1);
         }},
        {"leaving for level selection",
         [](Varnet::Gameplay::Selector&) {
             Varnet::Gameplay::Board::CanPlay.Raise(true);
             Varnet::UserInterface::UIManager::LevelBack.Raise(1);
         }},
        // Last: the preview stays up until the loop is over.
        {"the hint preview showing",
         [](Varnet::Gameplay::Selector& s) {
             Varnet::Gameplay::Board::CanPlay.Raise(true);
             auto* preview =
                 Engine::GameObject::Create("Preview Hint")->AddComponent<Varnet::Gameplay::PreviewHint>();
             preview->PreviewingHint = true;
             s.PreviewHint = preview;
         }},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.Name);
        // Undoes the previous gate. CanPlay is set directly to false, the state before any event,
        // which is what the first case relies on by applying nothing.
        Selector->SetLock(false);
        Selector->CanPlay = false;
        gate.Apply(*Selector);
        Down(ToScreen(CellPos(4)));
        EXPECT_FALSE(P(4)->Selected);
        EXPECT_FALSE(Selector->SelectedPiece);
        Up();
    }
    // A retry opens the board again; so does lifting the lock and closing the preview.
    Selector->PreviewHint->PreviewingHint = false;
    Varnet::Gameplay::LevelManager::LevelRetried.Raise(1);
    Down(ToScreen(CellPos(4)));
    EXPECT_TRUE(P(4)->Selected) << "after a retry";
    Up();
}

// The piece follows the pointer's position and does not add up its motions, so movement made under
// the lock is not lost but caught up afterwards.
TEST_P(SelectorTest, WhileLockedADraggedPieceStaysAndTheDragGoesOnOnceUnlocked) {
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    Down(ToScreen(CellPos(4)));
    ASSERT_TRUE(P(4)->Selected);
    Frames(30);
    // The 30 frames before this let the follow settle; otherwise the position saved below could
    // still be on its way.
    Selector->SetLock(true);
    const Vector3 before = P(4)->transform()->position();
    MoveBy({0.0f, 192.0f});
    Frames(30);
    EXPECT_NEAR(P(4)->transform()->position().y, before.y, 1e-3f);
    // No motion is injected after this. The piece still rises by one unit, the 192 pixels the
    // pointer travelled while locked.
    Selector->SetLock(false);
    Frames(30);
    EXPECT_NEAR(P(4)->transform()->position().y, before.y + 1.0f, 1e-3f);
    Up();
    EXPECT_FALSE(P(4)->Selected);
}

TEST_P(SelectorTest, AFixedPieceIsNotPickedButTheAttemptCounts) {
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    // Starting a level zeroes the count of attempts, here before the press and again at the end
    // with the count at 1.
    Varnet::Gameplay::LevelManager::LevelStart.Raise(1);
    EXPECT_EQ(Selector->PieceSelected, 0);
    P(4)->IsFixed = true;
    Down(ToScreen(CellPos(4)));
    EXPECT_FALSE(P(4)->Selected);
    EXPECT_FALSE(Selector->SelectedPiece);
    EXPECT_TRUE(Selected.empty());
    // Still the starting value: a refused pick does not use up a drawing order, though it does
    // raise PieceSelected.
    EXPECT_EQ(Selector->LastSortingOrder, 60);
    EXPECT_EQ(Selector->PieceSelected, 1);
    Up();
    EXPECT_EQ(DroppedEvents, 0);
    Varnet::Gameplay::LevelManager::LevelStart.Raise(2);
    EXPECT_EQ(Selector->PieceSelected, 0);
}

TEST_P(SelectorTest, WithATutorialPieceOnlyThatPieceCanBePicked) {
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    // Despite the name, the argument is the one piece that may be picked while the others are
    // refused. Passing nullptr, as below, lifts the restriction.
    Selector->PieceLocked(P(0)->gameObject());
    Down(ToScreen(CellPos(4)));
    EXPECT_FALSE(P(4)->Selected);
    Up();
    Down(ToScreen(CellPos(0)));
    EXPECT_TRUE(P(0)->Selected);
    Up();
    Frames(15);
    Selector->PieceLocked(nullptr);
    Down(ToScreen(CellPos(4)));
    EXPECT_TRUE(P(4)->Selected);
    Up();
}

TEST_P(SelectorTest, ALevelFailureDropsTheHeldPieceThroughTheNormalRelease) {
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    BoardEventLog log;
    Down(ToScreen(CellPos(4)));
    ASSERT_TRUE(P(4)->Selected);
    // No frame runs between this event and the checks, so the drop has to happen inside the
    // event's own handling.
    Varnet::Gameplay::LevelManager::LevelFail.Raise();
    EXPECT_FALSE(P(4)->Selected);
    EXPECT_FALSE(Selector->SelectedPiece);
    EXPECT_EQ(DroppedEvents, 1);
    EXPECT_EQ(log.Snap, 1);
    Up();
    EXPECT_EQ(DroppedEvents, 1) << "the lift after it drops nothing more";
}

// Disabling does not let go of the piece. It stays held, which gives the second LevelFail
// something to drop once the selector listens again.
TEST_P(SelectorTest, ADisabledSelectorNoLongerHearsALevelFailure) {
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    Down(ToScreen(CellPos(4)));
    ASSERT_TRUE(P(4)->Selected);
    Selector->SetEnabled(false);
    Varnet::Gameplay::LevelManager::LevelFail.Raise();
    EXPECT_TRUE(P(4)->Selected);
    EXPECT_EQ(DroppedEvents, 0);
    Selector->SetEnabled(true);
    Varnet::Gameplay::LevelManager::LevelFail.Raise();
    EXPECT_FALSE(P(4)->Selected) << "enabled again, it listens again";
    EXPECT_EQ(DroppedEvents, 1);
}

TEST_P(SelectorTest, AQuickClickOnATrayPieceLeavesNothingPendingForTheNextPress) {
    Varnet::Gameplay::Piece* piece = TrayPiece();
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    Down(ToScreen(piece->transform()->position()));
    Up();
    EXPECT_FALSE(Selector->DeckPieceInput);
    // A press on a board piece, held: only that piece is dragged.
    Down(ToScreen(CellPos(4)));
    // Twice the scroll time, 24 frames. A pending press left over from the click would have run
    // out by then and picked the tray piece as well.
    Frames(static_cast<int>(ScrollTime * 60.0f) * 2);
    EXPECT_TRUE(P(4)->Selected);
    EXPECT_FALSE(piece->Selected);
    EXPECT_TRUE(InTray(piece));
    Up();
    EXPECT_FALSE(P(4)->Selected);
}

// A cancelled touch gets no lift afterwards, so the cancel alone must end both a running drag and
// a pending tray press.
TEST_P(SelectorTest, ATouchTakenByTheSystemEndsTheDragLikeALift) {
    if (GetParam() == Pointer::Mouse) GTEST_SKIP() << "touches only";
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    Down(ToScreen(CellPos(4)));
    ASSERT_TRUE(P(4)->Selected);
    Input::InjectTouchCancel();
    Frames(1);
    EXPECT_FALSE(P(4)->Selected);
    EXPECT_FALSE(Selector->SelectedPiece);
    EXPECT_EQ(DroppedEvents, 1);

    // A pending tray press ends with it too.
    Varnet::Gameplay::Piece* piece = TrayPiece();
    Down(ToScreen(piece->transform()->position()));
    ASSERT_TRUE(Selector->DeckPieceInput);
    Input::InjectTouchCancel();
    // Longer than the 12 frames of the scroll time, so a pending press that survived the cancel
    // would show up as a pick.
    Frames(30);
    EXPECT_FALSE(Selector->DeckPieceInput);
    EXPECT_FALSE(piece->Selected);
}

// --- tap to place ---------------------------------------------------------------------------

// The same scene with tap-to-place turned on and one free cell: piece 2 waits in the tray.
class TapToPlaceTest : public SelectorTest {
public:
    void SetUp() override {
        SelectorTest::SetUp();
        Varnet::Save::TapToPlacePreference::Write(true);
        TrayPiece();
        // Tests on this fixture start with an open board, whereas those on SelectorTest raise
        // CanPlay themselves.
        Varnet::Gameplay::Board::CanPlay.Raise(true);
    }
    // Press and lift at one point with no motion between them. That takes two frames for a touch
    // and three for the mouse, well under the 12 after which a still press on a tray piece becomes
    // a pick.
    void Tap(Vector3 world) {
        Down(ToScreen(world));
        Up();
    }
    // Tapped and left alone long enough for every tween of the lift or the drop to end.
    void TapAndSettle(Vector3 world) {
        Tap(world);
        Frames(20);
    }
};

TEST_P(TapToPlaceTest, ATapLiftsABoardPieceAndATapOnAFreeCellDropsItThereAsOneMove) {
    BoardEventLog log;
    TapAndSettle(CellPos(4));
    ASSERT_EQ(Selector->SelectedPiece.Get(), P(4));
    EXPECT_TRUE(Selector->Lifted());
    EXPECT_TRUE(P(4)->Selected);
    // It looks lifted: larger than the board's pieces, raised over its cell, drawn above them.
    EXPECT_GT(P(4)->transform()->localScale().x, TheBoard->transform()->localScale().x * 1.05f);
    EXPECT_GT(P(4)->transform()->position().y, CellPos(4).y + 0.05f);
    // The lift raises the piece straight up: x has to match the cell, while scale and height are
    // only held to lower bounds.
    EXPECT_NEAR(P(4)->transform()->position().x, CellPos(4).x, 1e-3f);
    EXPECT_GT(P(4)->MainSprite->sortingOrder(), P(0)->MainSprite->sortingOrder());
    EXPECT_EQ(log.Dropped, 0);

    TapAndSettle(CellPos(2));
    EXPECT_FALSE(Selector->SelectedPiece);
    EXPECT_FALSE(P(4)->Selected);
    EXPECT_EQ(P(4)->HolderAs<Varnet::Gameplay::BoardHolder>(), H(2));
    EXPECT_NEAR(P(4)->transform()->position().x, CellPos(2).x, 1e-3f);
    EXPECT_NEAR(P(4)->transform()->position().y, CellPos(2).y, 1e-3f);
    // One landing on a new cell raises each of the board's signals once, and the selector's own
    // drop event once.
    EXPECT_EQ(log.Dropped, 1);
    EXPECT_EQ(log.CountMoves, 1);
    EXPECT_EQ(log.Snap, 1);
    EXPECT_EQ(DroppedEvents, 1);
}

TEST_P(TapToPlaceTest, ASecondTapOnTheLiftedPiecePutsItBackWithoutAMove) {
    for (const bool fromTray : {false, true}) {
        SCOPED_TRACE(fromTray ? "from the tray" : "from the board");
        Varnet::Gameplay::Piece* piece = fromTray ? P(2) : P(4);
        Engine::Transform* home = piece->transform()->parent();
        BoardEventLog log;
        // The event log is new in each round, but DroppedEvents belongs to the fixture and keeps
        // growing, so it is compared with its value at the start of the round.
        const int dropped = DroppedEvents;
        TapAndSettle(piece->transform()->position());
        ASSERT_TRUE(Selector->Lifted());
        // Aims at where the lifted piece now is, raised above its home, and not at the cell or
        // slot under it.
        TapAndSettle(piece->transform()->position());
        EXPECT_FALSE(Selector->SelectedPiece);
        EXPECT_FALSE(piece->Selected);
        EXPECT_EQ(piece->transform()->parent(), home);
        EXPECT_NEAR(piece->transform()->localPosition().x, 0.0f, 1e-3f);
        EXPECT_NEAR(piece->transform()->localPosition().y, 0.0f, 1e-3f);
        // The signals part here. Going home is no drop and no counted move for the board, yet the
        // piece still snaps into place and the selector still announces the end of the lift.
        EXPECT_EQ(log.Dropped, 0);
        EXPECT_EQ(log.CountMoves, 0);
        EXPECT_EQ(log.Snap, 1);
        EXPECT_EQ(DroppedEvents, dropped + 1) << "the cells and the tutorial hear the lift end";
    }
}

// A tap-drop goes where a drag let go at the same point would: the drop rules are the piece's.
struct TapDrop {
    const char* Name;
    int Piece; // the lifted piece (2 is the tray's)
    // A function and not a fixed point, because the scene is rebuilt for each case and the
    // position can only be read from the new board or tray.
    std::function<Vector3(TapToPlaceTest&)> Target;
    int Cell; // where it ends; -1: back in the tray
    int Dropped, CountMoves;
};

// Adds nothing to the fixture, but as a suite of its own it needs its own instantiation at the
// end.
class TapDropTest : public TapToPlaceTest {};

TEST_P(TapDropTest, ATapDropFollowsTheDragRules) {
    const std::vector<TapDrop> cases{
        {"a free cell from the tray", 2, [](TapToPlaceTest& t) { return t.CellPos(2); }, 2, 1, 1},
        // Occupied: the nearest free cell around it, not counted.
        {"an occupied cell next to the free one", 4, [](TapToPlaceTest& t) { return t.CellPos(1); }, 2, 1, 0},
        // Occupied with no free cell around: back where it came from, no drop.
        {"an occupied cell far from the free one", 0, [](TapToPlaceTest& t) { return t.CellPos(8); }, 0, 0,
         0},
        {"off the board", 4,
         [](TapToPlaceTest& t) {
             return t.CellPos(4) + Vector3{0.0f, 3.0f, 0.0f};
         },
         4, 0, 0},
        // Off the board into the tray: a move.
        {"the tray", 4, [](TapToPlaceTest& t) { return t.Tray->Holders[3]->transform()->position(); }, -1, 1,
         1},
    };
    for (const TapDrop& c : cases) {
        SCOPED_TRACE(c.Name);
        // Gives each case a fresh board. gtest has already run SetUp and will run TearDown after
        // the body, so this order keeps the calls paired. Pieces must be looked up again
        // afterwards, and fixture members such as DroppedEvents and Selected are not reset.
        TearDown();
        SetUp();
        Varnet::Gameplay::Piece* piece = P(c.Piece);
        TapAndSettle(piece->transform()->position());
        ASSERT_TRUE(Selector->Lifted());
        // Created after the lift, so it records what the second tap does and nothing before it.
        BoardEventLog log;
        TapAndSettle(c.Target(*this));
        EXPECT_FALSE(Selector->SelectedPiece);
        // For a board target the exact cell is checked. For the tray any slot will do, so the
        // piece need not end in the one that was tapped.
        if (c.Cell >= 0)
            EXPECT_EQ(piece->HolderAs<Varnet::Gameplay::BoardHolder>(), H(c.Cell));
        else
            EXPECT_NE(piece->HolderAs<Varnet::Gameplay::DeckHolder>(), nullptr);
        EXPECT_EQ(log.Dropped, c.Dropped);
        EXPECT_EQ(log.CountMoves, c.CountMoves);
    }
}

TEST_P(TapToPlaceTest, ATapLiftsATrayPieceAndATapOnAnotherTrayPieceTakesThatOneInstead) {
    Tray->Holders[1]->Hold(P(5)); // a second tray piece, right of piece 2
    Frames(20);
    Varnet::Gameplay::Piece* first = P(5);
    TapAndSettle(first->transform()->position());
    ASSERT_EQ(Selector->SelectedPiece.Get(), first);
    // Raised to the top of its slot.
    const Engine::Transform* slot = Tray->Holders[1]->transform();
    // The rise is measured in the slot's own scale: 0.8 units at full size, 0.4 for a slot drawn
    // at half size.
    EXPECT_NEAR(first->transform()->position().y, slot->position().y + 0.8f * slot->lossyScale().y, 1e-3f);
    // A single tap does two things: it sends the first piece back to the tray and lifts the one
    // under the pointer.
    TapAndSettle(P(2)->transform()->position());
    EXPECT_EQ(Selector->SelectedPiece.Get(), P(2));
    EXPECT_NE(first->HolderAs<Varnet::Gameplay::DeckHolder>(), nullptr);
    EXPECT_FALSE(first->Selected);
}

TEST_P(TapToPlaceTest, ASwipeOnATrayPieceScrollsTheTrayAndLiftsNothing) {
    Varnet::Gameplay::Piece* piece = P(2);
    const float before = Tray->ContentOffset();
    Down(ToScreen(piece->transform()->position()));
    // Eight steps of 30 pixels make 240 in all, or 1.25 units to the left.
    for (int i = 0; i < 8; ++i)
        MoveBy({-30.0f, 0.0f});
    Up();
    Frames(2);
    EXPECT_FALSE(Selector->SelectedPiece);
    EXPECT_FALSE(piece->Selected);
    EXPECT_LT(Tray->ContentOffset(), before) << "the strip followed the swipe";

    // A swipe too short to leave a fingertip's slop still scrolled the tray: no lift either.
    Frames(60);
    Down(ToScreen(piece->transform()->position()));
    // Just 28 pixels in all, but each frame moves 7 sideways. By the motion table a lead of 6
    // already scrolls for a finger, so the gesture belongs to the tray from its first step.
    for (int i = 0; i < 4; ++i)
        MoveBy({-7.0f, 0.0f});
    Up();
    Frames(2);
    EXPECT_FALSE(Selector->SelectedPiece);
}

TEST_P(TapToPlaceTest, ADragStillDragsAndDropsWhereItIsLetGo) {
    BoardEventLog log;
    Down(ToScreen(CellPos(4)));
    // With tap-to-place on, a press still begins as a drag. It becomes a lift when the pointer is
    // released without having moved.
    ASSERT_TRUE(Selector->Dragging());
    // Up to the free cell, allowing for the lifted piece riding above the pointer.
    const Vector3 to = CellPos(2) - Vector3{0.0f, Offset, 0.0f};
    // A tenth of the way per frame. Subtracting two screen points cancels the (540, 960) origin
    // and leaves the distance in pixels.
    const Vector2 step = (ToScreen(to) - ToScreen(CellPos(4))) * 0.1f;
    for (int i = 0; i < 10; ++i)
        MoveBy(step);
    // The piece trails the pointer, so it is given time to arrive over the cell before the
    // release.
    Frames(30);
    Up();
    Frames(20);
    EXPECT_FALSE(Selector->SelectedPiece);
    EXPECT_EQ(P(4)->HolderAs<Varnet::Gameplay::BoardHolder>(), H(2));
    EXPECT_EQ(log.CountMoves, 1);
}

TEST_P(TapToPlaceTest, TheTutorialsLockTheHintPreviewAndAnUnplayableBoardRefuseTheLift) {
    Selector->PieceLocked(P(0)->gameObject());
    TapAndSettle(CellPos(4));
    EXPECT_FALSE(Selector->SelectedPiece) << "not the demonstrated piece";
    TapAndSettle(CellPos(0));
    EXPECT_EQ(Selector->SelectedPiece.Get(), P(0));
    // Puts the piece back, so that the checks after this start with nothing lifted and an empty
    // selection there means a refusal.
    TapAndSettle(CellPos(0));
    Selector->PieceLocked(nullptr);

    auto* preview = Engine::GameObject::Create("Preview Hint")->AddComponent<Varnet::Gameplay::PreviewHint>();
    preview->PreviewingHint = true;
    Selector->PreviewHint = preview;
    TapAndSettle(CellPos(4));
    EXPECT_FALSE(Selector->SelectedPiece) << "the hint preview shows";
    // Closes the preview, leaving CanPlay as the one thing that can refuse the last tap.
    preview->PreviewingHint = false;

    Varnet::Gameplay::Board::CanPlay.Raise(false);
    TapAndSettle(CellPos(4));
    EXPECT_FALSE(Selector->SelectedPiece) << "the board cannot be played";
}

TEST_P(TapToPlaceTest, ALevelLeftOrFailedWithAPieceLiftedPutsItBack) {
    for (const bool fail : {true, false}) {
        // Raised in each round, so the second does not depend on what the failure in the first did
        // to the board.
        Varnet::Gameplay::Board::CanPlay.Raise(true);
        TapAndSettle(CellPos(4));
        ASSERT_TRUE(Selector->Lifted());
        BoardEventLog log;
        if (fail)
            Varnet::Gameplay::LevelManager::LevelFail.Raise();
        else
            Varnet::Gameplay::ScreenEvents::LevelBack.Raise(1);
        EXPECT_FALSE(Selector->SelectedPiece);
        EXPECT_EQ(P(4)->HolderAs<Varnet::Gameplay::BoardHolder>(), H(4));
        EXPECT_EQ(log.Dropped, 0);
        // Lets the piece come to rest in its cell, where the next round's tap expects it.
        Frames(20);
    }
}

// Without the preference a click is a complete, very short gesture: the board piece is picked and
// dropped again, the tray piece's pending press is cleared, and neither stays in hand.
TEST_P(SelectorTest, WithTapToPlaceOffATapOnAPieceLiftsNothing) {
    TrayPiece();
    Varnet::Gameplay::Board::CanPlay.Raise(true);
    for (Varnet::Gameplay::Piece* piece : {P(4), P(2)}) {
        Down(ToScreen(piece->transform()->position()));
        Up();
        Frames(20);
        EXPECT_FALSE(Selector->SelectedPiece);
        EXPECT_FALSE(piece->Selected);
    }
}

// Parameters are not inherited along with a fixture: each suite needs its own line here, or its
// tests would not be run for either pointer.
INSTANTIATE_TEST_SUITE_P(Pointers, TapToPlaceTest, testing::Values(Pointer::Touch, Pointer::Mouse), Name);
INSTANTIATE_TEST_SUITE_P(Pointers, TapDropTest, testing::Values(Pointer::Touch, Pointer::Mouse), Name);

INSTANTIATE_TEST_SUITE_P(Pointers, SelectorTest, testing::Values(Pointer::Touch, Pointer::Mouse), Name);

} // namespace
