// The tutorial in the real game scene, played with a desktop mouse through the real input path:
// the first-level demonstration on a fresh install, the two corrections of the early levels with
// their per-install counters, and the cases that must never hold a board hostage.

#include "app/MoveList.h"
#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/Mode.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "support/PlayerFixture.h"
#include "tutorial/Controller.h"
#include "tutorial/Instruction.h"
#include "ui/MainMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Varnet;
using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;
using Gameplay::Board;
using Gameplay::BoardHolder;
using Gameplay::DeckHolder;
using Gameplay::Piece;
using Tutorial::Controller;
using State = Tutorial::TutorialState;

class TutorialRunTest : public Testing::PlayerFixture {
public:
    static Controller* TheController() { return Engine::FindObjectOfType<Controller>(); }
    static Piece* Locked() { return TutorialPiece(); }
};

TEST_F(TutorialRunTest, TheFirstLevelDemonstratesEveryTrayPieceUntilTheTrayIsEmpty) {
    LaunchFresh();
    Controller* controller = TheController();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(TheBoard()->LevelID, 1);
    EXPECT_EQ(controller->TutorialState, State::FirstLevel);

    // The demonstrated piece is the tray piece nearest the centre line, and the only one pickable.
    Piece* shown = Locked();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(controller->CurrentPiece.Get(), shown);
    EXPECT_EQ(TheDeck()->FindClosestHolder({0, 0, 0})->Piece.Get(), shown);

    // The hand, its trail and the text appear.
    Frames(SecondsOfFrames);
    ASSERT_TRUE(controller->HandRT);
    EXPECT_TRUE(controller->HandRT->gameObject()->activeInHierarchy());
    ASSERT_TRUE(controller->HandTrailGO);
    EXPECT_TRUE(controller->HandTrailGO->activeInHierarchy());
    ASSERT_TRUE(controller->Instruction);
    EXPECT_EQ(controller->Instruction->Showing(), controller->Messages[0]);
    EXPECT_EQ(controller->Instruction->Message->text(), controller->Messages[0]);
    EXPECT_TRUE(controller->Instruction->Message->gameObject()->activeInHierarchy());
    // Between the top row of buttons and the board, covering neither.
    const Engine::Rect text = controller->Instruction->GetComponent<Engine::RectTransform>()->screenRect();
    const BoardHolder* first = Cell(0);
    const float boardTop =
        ScreenOf(first->transform()->position()).y +
        first->MainSprite->bounds().height / 2.0f * Engine::Camera::main()->PixelsPerUnit();
    EXPECT_GE(text.y, boardTop - 1.0f);
    EXPECT_LE(text.y + text.height, static_cast<float>(Engine::Screen::height()) - 200.0f);

    // A press on any other tray piece picks nothing.
    std::vector<Piece*> others = TrayPieces();
    others.erase(std::remove(others.begin(), others.end(), shown), others.end());
    ASSERT_FALSE(others.empty());
    EXPECT_FALSE(Carry(others.front(), Cell(WrongFreeCell(others.front()))->transform()->position()));
    EXPECT_NE(others.front()->HolderAs<DeckHolder>(), nullptr);
    EXPECT_EQ(Locked(), shown);

    // Dropped on a wrong cell, the same piece is demonstrated again.
    const int wrong = WrongFreeCell(shown);
    ASSERT_GE(wrong, 0);
    ASSERT_TRUE(CarryToCell(shown, wrong));
    ASSERT_EQ(shown->HolderAs<BoardHolder>(), Cell(wrong));
    EXPECT_EQ(Locked(), shown);
    EXPECT_EQ(controller->TutorialState, State::FirstLevel);

    // Following the hand places each piece, and the demonstration moves on until the tray is empty.
    int placed = 0;
    while (Piece* next = Locked()) {
        const int home = next->ID;
        ASSERT_TRUE(CarryToCell(next, home))
            << "piece " << home << " could not be picked; in tray "
            << (next->HolderAs<DeckHolder>() != nullptr) << " selected " << next->Selected << " at "
            << ScreenOf(next->transform()->position()).x << "," << ScreenOf(next->transform()->position()).y
            << " placed " << placed << " fixed " << next->IsFixed << " canplay " << TheSelector()->CanPlay;
        ASSERT_EQ(next->HolderAs<BoardHolder>(), Cell(home)) << "piece " << home << " did not land home";
        ++placed;
        ASSERT_LT(placed, 200);
        if (Locked() != nullptr) {
            EXPECT_NE(Locked(), next);
            EXPECT_NE(Locked()->HolderAs<DeckHolder>(), nullptr)
                << "the next shown piece comes from the tray";
        }
    }
    EXPECT_TRUE(TrayPieces().empty());
    EXPECT_EQ(controller->TutorialState, State::NotSet);
    EXPECT_FALSE(controller->HandRT->gameObject()->activeSelf());
    EXPECT_TRUE(controller->Instruction->Showing().empty());
}

// The browser tests drag what the move list offers: while the deal runs nothing may be offered
// (the tutorial has not chosen its piece yet, and a drag then would be refused), after it only
// the demonstrated piece.
TEST_F(TutorialRunTest, TheMoveListOffersNothingBeforeTheBoardOpensThenOnlyTheShownPiece) {
    LastCanPlay.reset();
    LoadGame();
    int dealFrames = 0;
    for (; dealFrames < 10 * SecondsOfFrames && !Playable(); ++dealFrames) {
        const std::string json = Utils::MoveList::Json();
        EXPECT_NE(json.find("\"moves\":[]"), std::string::npos) << "frame " << dealFrames << ": " << json;
        Frames(1);
    }
    ASSERT_TRUE(Playable());
    ASSERT_GT(dealFrames, 1);
    Piece* shown = Locked();
    ASSERT_NE(shown, nullptr);
    const std::string json = Utils::MoveList::Json();
    const auto count = [&json](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = json.find(what); at != std::string::npos; at = json.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("\"from\""), 1u) << json;
}

TEST_F(TutorialRunTest, LevelOneInTimeOrMovesModeShowsNoTutorial) {
    LaunchFresh();
    for (Gameplay::Mode mode : {Gameplay::Mode::Time, Gameplay::Mode::Moves}) {
        Play(mode, 0);
        ASSERT_EQ(TheBoard()->LevelID, 1);
        EXPECT_EQ(TheController()->TutorialState, State::NotSet);
        EXPECT_EQ(Locked(), nullptr);
        Frames(SecondsOfFrames * 2);
        EXPECT_FALSE(TheController()->HandRT->gameObject()->activeSelf());
        // Any tray piece can be picked.
        std::vector<Piece*> tray = TrayPieces();
        ASSERT_GE(tray.size(), 2u);
        EXPECT_TRUE(CarryToCell(tray[1], tray[1]->ID));
    }
}

TEST_F(TutorialRunTest, ARelaunchInTheMiddleOfLevelOneGoesOnWithThePiecesStillInTheTray) {
    LaunchFresh();
    for (int k = 0; k < 2; ++k) {
        Piece* shown = Locked();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(CarryToCell(shown, shown->ID));
    }
    LastCanPlay.reset();
    // A returning player's launch opens the main menu; its Relax button leads back to the board.
    Relaunch(99);
    Frames(SecondsOfFrames / 2);
    Engine::FindObjectOfType<Varnet::UserInterface::MainMenu>()->OnClickRelaxModeButton();
    WaitForPlay();
    Frames(SecondsOfFrames); // the resumed board slides into place
    ASSERT_EQ(TheBoard()->LevelID, 1);
    EXPECT_EQ(TheController()->TutorialState, State::FirstLevel);
    Piece* shown = Locked();
    ASSERT_NE(shown, nullptr) << "the resumed level locked nothing to demonstrate";
    EXPECT_NE(shown->HolderAs<DeckHolder>(), nullptr);
    EXPECT_FALSE(Cell(shown->ID)->Piece) << "the shown piece's cell must be free";
    ASSERT_TRUE(CarryToCell(shown, shown->ID));
    EXPECT_EQ(shown->HolderAs<BoardHolder>(), Cell(shown->ID));
    EXPECT_NE(Locked(), shown);
}

// A board as a relaunch may bring back: tray pieces on cells not their own. With one, that one is
// shown home first (its cell is free); with two the hand steps aside and every piece is free.
class TutorialResumeTest : public TutorialRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialResumeTest, PiecesOnWrongCellsOfAResumedLevelOneNeverLockThePlayerOut) {
    const int wrongs = GetParam();
    LaunchFresh();
    Controller* controller = TheController();
    std::vector<Piece*> tray = TrayPieces();
    ASSERT_GE(tray.size(), 3u);
    std::vector<Piece*> moved;
    for (int k = 0; k < wrongs; ++k) {
        Controller::PieceLocked.Raise(nullptr); // set up as a player could have before a relaunch
        Piece* piece = tray[static_cast<std::size_t>(k)];
        // Onto the cell of a piece still in the tray, so that one cannot be shown home.
        ASSERT_TRUE(CarryToCell(piece, tray[tray.size() - 1 - static_cast<std::size_t>(k)]->ID));
        moved.push_back(piece);
    }
    controller->StopTutorial();
    controller->StartTutorial(true); // the resumed board becomes playable
    Piece* now = Locked();
    if (wrongs == 1) {
        EXPECT_EQ(now, moved[0]) << "the piece on a wrong cell is shown home first";
        EXPECT_EQ(controller->TutorialState, State::FirstLevel);
    } else {
        EXPECT_EQ(now, nullptr);
        EXPECT_EQ(controller->TutorialState, State::NotSet);
        EXPECT_TRUE(Logged("nothing on level 1 can be shown to its cell"));
        EXPECT_TRUE(CarryToCell(moved[1], moved[1]->ID)) << "a piece on a wrong cell could not be moved";
    }
}

INSTANTIATE_TEST_SUITE_P(WrongCells, TutorialResumeTest, ::testing::Values(1, 2));

TEST_F(TutorialRunTest, ALevelOneWithNothingInTheTrayShowsNoHandAndLocksNothing) {
    // What a level 1 with every piece fixed deals: nothing. Play opens all the same.
    LaunchFresh();
    Controller* controller = TheController();
    TheDeck()->DestroyHolders();
    Logs.clear();
    controller->StartTutorial(true);
    EXPECT_EQ(controller->TutorialState, State::NotSet);
    EXPECT_EQ(Locked(), nullptr);
    EXPECT_TRUE(Logged("nothing on level 1 can be shown to its cell"));
    Frames(2 * SecondsOfFrames);
    EXPECT_FALSE(controller->HandRT->gameObject()->activeSelf());
    EXPECT_TRUE(controller->Instruction->Showing().empty());
}

class TutorialCorrectionTest : public TutorialRunTest {
public:
    // Level 2 (index 1) in Relax, with the first level's demonstration out of the way.
    void OpenLevelTwo() {
        LaunchFresh();
        Play(Gameplay::Mode::Relax, 1);
        ASSERT_EQ(TheBoard()->LevelID, 2);
        ASSERT_EQ(TheController()->TutorialState, State::NotSet);
    }
    // Drops a tray piece on a wrong free cell; true when the correction started.
    bool DropWrong(Piece*& piece) {
        std::vector<Piece*> tray = TrayPieces();
        if (tray.empty()) return false;
        piece = tray.front();
        const int wrong = WrongFreeCell(piece);
        EXPECT_GE(wrong, 0);
        EXPECT_TRUE(CarryToCell(piece, wrong));
        return TheController()->TutorialState == State::IncorrectPlacement;
    }
    static int PrefsFileCount(const char* key) {
        Engine::PlayerPrefs::Save();
        Engine::PlayerPrefs::Reload(); // read back from prefs.json, as a relaunch would
        return Engine::PlayerPrefs::GetInt(key, -1);
    }
};

TEST_F(TutorialCorrectionTest, AWrongDropShowsWhereThePieceBelongsAndIsCountedUpToTheLimit) {
    OpenLevelTwo();
    const int limit = Utils::Persistent::GameData()->IncorrectPlacementOccurrence;
    ASSERT_GE(limit, 1);
    for (int shown = 1; shown <= limit; ++shown) {
        Piece* piece = nullptr;
        ASSERT_TRUE(DropWrong(piece)) << "correction " << shown << " did not start";
        Controller* controller = TheController();
        EXPECT_EQ(Locked(), piece);
        EXPECT_EQ(controller->Instruction->Showing(), controller->Messages[1]);
        // Another wrong drop of the same piece keeps the correction going, uncounted.
        const int other = WrongFreeCell(piece);
        ASSERT_TRUE(CarryToCell(piece, other));
        EXPECT_EQ(controller->TutorialState, State::IncorrectPlacement);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Save::PrefConsts::TUTORIAL_INCORRECT_PLACEMENT, 0), shown - 1);
        // Home: counted, and the correction is over.
        ASSERT_TRUE(CarryToCell(piece, piece->ID));
        EXPECT_EQ(controller->TutorialState, State::NotSet);
        EXPECT_EQ(Locked(), nullptr);
        EXPECT_EQ(PrefsFileCount(Save::PrefConsts::TUTORIAL_INCORRECT_PLACEMENT), shown);
    }
    Piece* piece = nullptr;
    EXPECT_FALSE(DropWrong(piece)) << "shown more often than allowed";
    EXPECT_EQ(Locked(), nullptr);
    EXPECT_EQ(PrefsFileCount(Save::PrefConsts::TUTORIAL_INCORRECT_PLACEMENT), limit);
}

// What a hand-edited or damaged prefs.json may hold for a counter; each reads as 0, and the
// correction is shown and counted from there.
class TutorialCounterTest : public TutorialCorrectionTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(TutorialCounterTest, ACounterThatIsNotANumberCountsAsZero) {
    std::ofstream(Engine::Application::PersistentDataPath() + "/" + Engine::PlayerPrefs::FileName)
        << R"({"Tutorial_Incorrect_Placement": )" << GetParam() << "}";
    Engine::PlayerPrefs::Reload();
    OpenLevelTwo();
    Piece* piece = nullptr;
    ASSERT_TRUE(DropWrong(piece));
    ASSERT_TRUE(CarryToCell(piece, piece->ID));
    EXPECT_EQ(PrefsFileCount(Save::PrefConsts::TUTORIAL_INCORRECT_PLACEMENT), 1);
}

INSTANTIATE_TEST_SUITE_P(Counters, TutorialCounterTest,
                         ::testing::Values(R"({"string": "abc"})", R"({"int": "abc"})", R"("abc")"));

TEST_F(TutorialCorrectionTest, ACounterOfAnotherTypeIsNamedInTheLog) {
    Engine::PlayerPrefs::SetString(Save::PrefConsts::TUTORIAL_INCORRECT_PLACEMENT, "abc");
    OpenLevelTwo();
    Piece* piece = nullptr;
    ASSERT_TRUE(DropWrong(piece));
    EXPECT_TRUE(Logged("Tutorial_Incorrect_Placement' is not a whole number"));
}

TEST_F(TutorialCorrectionTest, NoCorrectionPastTheSecondLevelOrOnLevelOne) {
    LaunchFresh();
    for (int index : {2, 0}) {
        Play(Gameplay::Mode::Relax, index);
        Controller::PieceLocked.Raise(nullptr); // level 1's demonstration aside
        TheController()->StopTutorial();
        Piece* piece = nullptr;
        EXPECT_FALSE(DropWrong(piece)) << "level index " << index;
        EXPECT_EQ(TheController()->TutorialState, State::NotSet);
    }
}

TEST_F(TutorialCorrectionTest, AFullBoardWithTheWrongPictureIsTakenApartPieceByPiece) {
    // The placement correction used up, so the wrong drops below go unremarked.
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::TUTORIAL_INCORRECT_PLACEMENT, 99);
    OpenLevelTwo();
    Controller* controller = TheController();
    std::vector<Piece*> tray = TrayPieces();
    ASSERT_GE(tray.size(), 2u);
    // Two tray pieces swapped, everything else home.
    Piece* a = tray[0];
    Piece* b = tray[1];
    for (std::size_t k = 2; k < tray.size(); ++k)
        ASSERT_TRUE(CarryToCell(tray[k], tray[k]->ID));
    ASSERT_TRUE(CarryToCell(a, b->ID));
    EXPECT_EQ(controller->TutorialState, State::NotSet);
    ASSERT_TRUE(CarryToCell(b, a->ID)); // the board is full now
    ASSERT_EQ(controller->TutorialState, State::IncorrectBoard);
    EXPECT_EQ(controller->IncorrectBoardState, Tutorial::IncorrectBoardState::FirstPass);
    EXPECT_EQ(controller->Instruction->Showing(), controller->Messages[2]);
    Piece* misplaced = Locked();
    ASSERT_TRUE(misplaced == a || misplaced == b);
    Piece* right = misplaced == a ? b : a; // the piece that belongs where the misplaced one is

    // Dropped on the board instead of the tray: the first pass goes on.
    const BoardHolder* before = misplaced->HolderAs<BoardHolder>();
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(CarryToCell(misplaced, before->ID));
    EXPECT_EQ(controller->IncorrectBoardState, Tutorial::IncorrectBoardState::FirstPass);
    EXPECT_EQ(Locked(), misplaced);

    ASSERT_TRUE(CarryToTray(misplaced));
    ASSERT_NE(misplaced->HolderAs<DeckHolder>(), nullptr);
    EXPECT_EQ(controller->IncorrectBoardState, Tutorial::IncorrectBoardState::SecondPass);
    EXPECT_EQ(Locked(), right);
    EXPECT_EQ(controller->Instruction->Showing(), controller->Messages[1]);

    ASSERT_TRUE(CarryToCell(right, right->ID));
    EXPECT_EQ(controller->TutorialState, State::NotSet);
    EXPECT_EQ(controller->IncorrectBoardState, Tutorial::IncorrectBoardState::NotStarted);
    EXPECT_EQ(Locked(), nullptr);
    EXPECT_EQ(PrefsFileCount(Save::PrefConsts::TUTORIAL_INCORRECT_BOARD), 1);
    // Free again: the last piece goes home and the level completes.
    ASSERT_TRUE(CarryToCell(misplaced, misplaced->ID));
}

TEST_F(TutorialCorrectionTest, StoppingMidScriptStartsTheWrongPictureCorrectionAfreshNextTime) {
    OpenLevelTwo();
    Controller* controller = TheController();
    controller->TutorialState = State::IncorrectBoard;
    controller->IncorrectBoardState = Tutorial::IncorrectBoardState::SecondPass;
    Gameplay::LevelManager::LevelReset.Raise(2);
    EXPECT_EQ(controller->TutorialState, State::NotSet);
    EXPECT_EQ(controller->IncorrectBoardState, Tutorial::IncorrectBoardState::NotStarted);
    EXPECT_EQ(Locked(), nullptr);
}

} // namespace
