// Keyboard play in the real game scene, through the real key path: the ring over the tray and the
// board, lifts and drops through the selector (the tutorial's lock, counted moves), the stops that
// Tab cycles, the tray kept in view, and no key taken while a popup is up.

#include "gameplay/pieces/KeyboardPlay.h"
#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/deck/TrayScroll.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/MovesMode.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/PlayerFixture.h"
#include "tutorial/Controller.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using namespace Varnet;
using Engine::Input;
using Engine::KeyCode;
using Gameplay::Board;
using Gameplay::BoardHolder;
using Gameplay::DeckHolder;
using Gameplay::KeyboardPlay;
using Gameplay::Piece;
using Stop = Gameplay::KeyboardPlay::Stop;

// --- the pure steps ---------------------------------------------------------------------------

struct CellStep {
    int Cell;
    KeyCode Key;
    int Expected;
};

TEST(KeyboardPlayStepTest, ArrowsStayOnTheBoardExceptDownFromTheBottomRow) {
    // A 3 wide, 2 high board: cells 0 1 2 over 3 4 5.
    const std::vector<CellStep> steps{
        {0, KeyCode::Left, 0},  {0, KeyCode::Up, 0},   {0, KeyCode::Right, 1}, {0, KeyCode::Down, 3},
        {2, KeyCode::Right, 2}, {2, KeyCode::Left, 1}, {4, KeyCode::Up, 1},    {4, KeyCode::Down, -1},
        {5, KeyCode::Right, 5}, {3, KeyCode::Left, 3}, {5, KeyCode::Down, -1}, {9, KeyCode::Left, -1},
    };
    for (const CellStep& s : steps)
        EXPECT_EQ(KeyboardPlay::StepCell(s.Cell, s.Key, 3, 2), s.Expected)
            << "cell " << s.Cell << " key " << Engine::KeyCodeName(s.Key);
}

struct ShowCase {
    float Offset, SlotX, Expected;
};

TEST(KeyboardPlayStepTest, TheTrayScrollsTheLeastThatShowsTheSlotAndNeverPastItsStart) {
    // The view runs from x = -4 to x = 3.
    const std::vector<ShowCase> cases{
        {-2.0f, 0.0f, -2.0f}, // in view: no scroll
        {-2.0f, 5.0f, -4.0f}, // right of the view: scrolled left by 2
        {-2.0f, -6.0f, 0.0f}, // left of the view: scrolled right by 2
        {-1.0f, -9.0f, 0.0f}, // further would pass the first slot
        {0.0f, 3.0f, 0.0f},   // on the edge counts as in view
    };
    for (const ShowCase& c : cases)
        EXPECT_FLOAT_EQ(Gameplay::TrayScroll::OffsetToShow(c.Offset, c.SlotX, -4.0f, 3.0f), c.Expected)
            << "offset " << c.Offset << " slot " << c.SlotX;
}

// --- in the game scene ------------------------------------------------------------------------

class KeyboardPlayTest : public Testing::PlayerFixture {
public:
    static KeyboardPlay* Keys() { return Engine::FindObjectOfType<KeyboardPlay>(); }
    static UserInterface::UIManager* Ui() { return Engine::FindObjectOfType<UserInterface::UIManager>(); }
    static Piece* Shown() { return TutorialPiece(); }

    // One key, one frame; whether the keyboard play took it.
    bool Key(KeyCode key) {
        Input::InjectKeyDown(key);
        Frames(1);
        return Input::KeyUsed(key);
    }
    void Press(KeyCode key, int times) {
        for (int i = 0; i < times; ++i)
            Key(key);
    }
    // From the tray to a board cell by arrows, as a player would walk there.
    void WalkTo(int cell) {
        const Board* board = TheBoard();
        if (Keys()->Current() == Stop::Tray) Key(KeyCode::Up);
        ASSERT_EQ(Keys()->Current(), Stop::Board);
        const int at = Keys()->BoardCell();
        const int dx = cell % board->Width - at % board->Width;
        const int dy = cell / board->Width - at / board->Width;
        Press(dx > 0 ? KeyCode::Right : KeyCode::Left, std::abs(dx));
        Press(dy > 0 ? KeyCode::Down : KeyCode::Up, std::abs(dy));
        ASSERT_EQ(Keys()->BoardCell(), cell);
    }
    // The tray piece `piece` highlighted, from wherever the ring is on the tray.
    void SelectOnTray(const Piece* piece) {
        std::vector<Piece*> tray = Keys()->TrayPieces();
        const auto it = std::find(tray.begin(), tray.end(), piece);
        ASSERT_NE(it, tray.end());
        const int wanted = static_cast<int>(it - tray.begin());
        const int step = wanted > Keys()->TrayIndex() ? 1 : -1;
        while (Keys()->TrayIndex() != wanted)
            ASSERT_TRUE(Key(step > 0 ? KeyCode::Right : KeyCode::Left));
    }
};

TEST_F(KeyboardPlayTest, TheFirstLevelIsSolvedByKeysAloneFollowingTheTutorial) {
    LaunchFresh();
    ASSERT_EQ(TheBoard()->LevelID, 1);
    ASSERT_NE(Keys(), nullptr);
    EXPECT_EQ(Keys()->Current(), Stop::None);
    EXPECT_FALSE(Keys()->Ring->gameObject()->activeSelf()) << "no ring before a key";

    // The first key shows the ring on the tray, on the demonstrated piece.
    EXPECT_TRUE(Key(KeyCode::Right));
    EXPECT_EQ(Keys()->Current(), Stop::Tray);
    EXPECT_TRUE(Keys()->Ring->gameObject()->activeSelf());
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Keys()->TrayPieces()[static_cast<std::size_t>(Keys()->TrayIndex())], Shown());

    // Another tray piece cannot be lifted while the tutorial shows one.
    const std::vector<Piece*> tray = Keys()->TrayPieces();
    for (Piece* other : tray)
        if (other != Shown()) {
            SelectOnTray(other);
            EXPECT_TRUE(Key(KeyCode::Enter));
            EXPECT_FALSE(TheSelector()->SelectedPiece);
            break;
        }

    int placed = 0;
    while (Piece* next = Shown()) {
        // Board, controls, tray.
        if (Keys()->Current() != Stop::Tray) {
            Key(KeyCode::Tab);
            Key(KeyCode::Tab);
        }
        ASSERT_EQ(Keys()->Current(), Stop::Tray);
        SelectOnTray(next);
        EXPECT_TRUE(Key(KeyCode::Space));
        ASSERT_EQ(TheSelector()->SelectedPiece.Get(), next);
        ASSERT_TRUE(TheSelector()->Lifted());
        WalkTo(next->ID);
        EXPECT_TRUE(Key(KeyCode::Enter));
        Frames(SecondsOfFrames / 2);
        ASSERT_EQ(next->HolderAs<BoardHolder>(), Cell(next->ID)) << "piece " << next->ID;
        ASSERT_LT(++placed, 100);
        if (Shown() != nullptr) {
            EXPECT_NE(Shown(), next) << "the tutorial moved on";
        }
    }
    EXPECT_GT(placed, 0);
    EXPECT_TRUE(Keys()->TrayPieces().empty());
    Frames(5 * SecondsOfFrames);
    ASSERT_NE(TheBoard(), nullptr);
    EXPECT_EQ(TheBoard()->LevelID, 2) << "the solved level led on to the next";
}

TEST_F(KeyboardPlayTest, TabGoesFromTheTrayToTheBoardToTheControlsAndBack) {
    LaunchFresh();
    EXPECT_TRUE(Key(KeyCode::Tab));
    EXPECT_EQ(Keys()->Current(), Stop::Tray);
    EXPECT_TRUE(Key(KeyCode::Tab));
    EXPECT_EQ(Keys()->Current(), Stop::Board);
    EXPECT_TRUE(Key(KeyCode::Tab));
    EXPECT_EQ(Keys()->Current(), Stop::Controls);
    EXPECT_FALSE(Keys()->Ring->gameObject()->activeSelf());
    // The controls' own focus has the arrows and Enter there.
    for (KeyCode key : {KeyCode::Left, KeyCode::Down, KeyCode::Enter})
        EXPECT_FALSE(Key(key)) << Engine::KeyCodeName(key);
    EXPECT_FALSE(TheSelector()->SelectedPiece);
    EXPECT_TRUE(Key(KeyCode::Tab));
    EXPECT_EQ(Keys()->Current(), Stop::Tray);
    // Down from the board's bottom row comes back to the tray too.
    Key(KeyCode::Up);
    ASSERT_EQ(Keys()->Current(), Stop::Board);
    EXPECT_TRUE(Key(KeyCode::Down));
    EXPECT_EQ(Keys()->Current(), Stop::Tray);
}

TEST_F(KeyboardPlayTest, NoKeyIsTakenWhileAPopupIsShownOrTheBoardCannotBePlayed) {
    LaunchFresh();
    Key(KeyCode::Right);
    ASSERT_EQ(Keys()->Current(), Stop::Tray);
    Ui()->OnClickSetting();
    Frames(SecondsOfFrames);
    ASSERT_TRUE(Ui()->ShownPopup().has_value());
    for (KeyCode key : {KeyCode::Enter, KeyCode::Space, KeyCode::Right, KeyCode::Up, KeyCode::Tab})
        EXPECT_FALSE(Key(key)) << Engine::KeyCodeName(key);
    EXPECT_FALSE(TheSelector()->SelectedPiece);
    EXPECT_FALSE(Keys()->Ring->gameObject()->activeSelf());
    Ui()->OnClickHidePopup();
    Frames(SecondsOfFrames);
    ASSERT_FALSE(Ui()->ShownPopup().has_value());
    EXPECT_TRUE(Key(KeyCode::Enter)) << "the board's again once the popup is gone";
    EXPECT_TRUE(TheSelector()->Lifted());
    Key(KeyCode::Enter); // dropped back into the tray

    Board::CanPlay.Raise(false);
    EXPECT_FALSE(Key(KeyCode::Enter));
    EXPECT_FALSE(TheSelector()->SelectedPiece);
}

TEST_F(KeyboardPlayTest, InMovesModeEveryKeyDropOnTheBoardCostsOneMoveAndOnlyOne) {
    LaunchFresh();
    Play(Gameplay::Mode::Moves, 0);
    const auto* moves = Engine::FindObjectOfType<Gameplay::MovesMode>();
    ASSERT_NE(moves, nullptr);
    const int before = moves->MovesRemaining;
    Key(KeyCode::Tab);
    ASSERT_EQ(Keys()->Current(), Stop::Tray);
    Piece* piece = Keys()->TrayPieces()[static_cast<std::size_t>(Keys()->TrayIndex())];
    Key(KeyCode::Enter);
    ASSERT_EQ(TheSelector()->SelectedPiece.Get(), piece);
    const int wrong = WrongFreeCell(piece);
    ASSERT_GE(wrong, 0);
    WalkTo(wrong);
    Key(KeyCode::Enter);
    Frames(SecondsOfFrames / 2);
    EXPECT_EQ(piece->HolderAs<BoardHolder>(), Cell(wrong));
    EXPECT_EQ(moves->MovesRemaining, before - 1);
    // Lifted and dropped back on the same cell: the drag's rule, no move.
    Key(KeyCode::Enter);
    ASSERT_EQ(TheSelector()->SelectedPiece.Get(), piece);
    Key(KeyCode::Enter);
    Frames(SecondsOfFrames / 2);
    EXPECT_EQ(piece->HolderAs<BoardHolder>(), Cell(wrong));
    EXPECT_EQ(moves->MovesRemaining, before - 1);
}

TEST_F(KeyboardPlayTest, TheTrayScrollsToKeepTheHighlightedPieceInView) {
    LaunchFresh();
    Gameplay::LevelManager* manager = Engine::FindObjectOfType<Gameplay::LevelManager>();
    // The largest level deals far more pieces than the tray shows at once.
    Play(Gameplay::Mode::Relax, static_cast<int>(manager->Levels().size()) - 1);
    Key(KeyCode::Tab);
    ASSERT_EQ(Keys()->Current(), Stop::Tray);
    const std::size_t count = Keys()->TrayPieces().size();
    ASSERT_GT(count, 12u);
    const auto screenX = [](const Piece* piece) {
        return Engine::Camera::main()->WorldToScreenPoint(piece->transform()->position()).x;
    };
    const float width = static_cast<float>(Engine::Screen::width());
    for (std::size_t i = 1; i < count; ++i) {
        Key(KeyCode::Right);
        Frames(15);
        const Piece* lit = Keys()->TrayPieces()[static_cast<std::size_t>(Keys()->TrayIndex())];
        EXPECT_GT(screenX(lit), 0.0f) << "piece " << i;
        EXPECT_LT(screenX(lit), width) << "piece " << i;
    }
    EXPECT_EQ(Keys()->TrayIndex(), static_cast<int>(count) - 1);
    EXPECT_LT(TheDeck()->ContentOffset(), 0.0f);
}

} // namespace
