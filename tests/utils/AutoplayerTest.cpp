// The autoplayer on the real Game scene and assets: it plays through injected input only, so what
// it reports must match what the game itself counted.

#include "app/Autoplayer.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "scenes/SceneCatalog.h"
#include "support/GameSceneFixture.h"
#include "tutorial/Controller.h"
#include "ui/LaunchLevel.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Varnet;

class AutoplayerTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Desktop);
        Engine::Application::ClearQuitRequest();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        Engine::Input::SetTouchSupported(false);
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Desktop);
        Engine::Application::ClearQuitRequest();
    }

    // The Game scene opening `levelNumber` as the newest Relax level.
    void OpenLevel(int levelNumber) {
        ASSERT_NO_FATAL_FAILURE(LoadGame());
        Save::Game* game = Utils::Persistent::Game();
        ASSERT_NE(game, nullptr);
        game->Data.LevelsUnlocked = levelNumber;
    }

    // Steps until the autoplayer's levels are played (or it failed), as the app loop does; false
    // when the frames ran out.
    bool Play(Utils::Autoplayer& autoplayer, int maxFrames) {
        for (int i = 0; i < maxFrames && autoplayer.Playing(); ++i) {
            autoplayer.BeforeFrame();
            Rt->Step();
        }
        return !autoplayer.Playing();
    }
    // Then until it is finished; the real seconds that took (-1 when it was not within 10 s).
    double Linger(Utils::Autoplayer& autoplayer) {
        const double start = Engine::Time::unscaledTimeAsDouble();
        for (int i = 0; i < 600 && !autoplayer.Finished(); ++i) {
            autoplayer.BeforeFrame();
            Rt->Step();
        }
        return autoplayer.Finished() ? Engine::Time::unscaledTimeAsDouble() - start : -1.0;
    }

    // A finger that is also the mouse, as the autoplayer's own pointer.
    static void Down(Engine::Vector2 at) {
        Engine::Input::InjectTouchDown(at);
        Engine::Input::InjectMouseDown(0, at);
    }
    static void Move(Engine::Vector2 at) {
        Engine::Input::InjectTouchMove(at);
        Engine::Input::InjectMouseMove(at);
    }
    static void Up(Engine::Vector2 at) {
        Engine::Input::InjectTouchUp(at);
        Engine::Input::InjectMouseUp(0, at);
    }

    static Gameplay::Board* Board() { return Engine::FindObjectOfType<Gameplay::Board>(); }

    struct Pieces {
        int AtHome = 0; // in their own cell
        int InTray = 0;
    };
    static Pieces Count(const Gameplay::Board& board) {
        Pieces count;
        for (const auto& holder : board.Holders)
            if (holder->Piece && holder->Piece->ID == holder->ID) ++count.AtHome;
        for (const auto& piece : board.Pieces)
            if (piece->HolderAs<Gameplay::DeckHolder>() != nullptr) ++count.InTray;
        return count;
    }
};

// The device the autoplayer plays as, and whether the machine has a touchscreen.
struct InputPath {
    const char* Name;
    Engine::InputMode Mode;
    bool TouchSupported;
};

class AutoplayerPathTest : public AutoplayerTest, public ::testing::WithParamInterface<InputPath> {};

TEST_P(AutoplayerPathTest, PlaysTheFirstLevelToItsEndThroughTheSelector) {
    Engine::Input::SetTouchSupported(GetParam().TouchSupported);
    std::vector<std::string> lines;
    Utils::Autoplayer autoplayer(
        1, [&lines](const std::string& line) { lines.push_back(line); }, GetParam().Mode);
    OpenLevel(1);
    Frames(1);
    ASSERT_TRUE(Play(autoplayer, 60 * 60)) << "the level did not finish within a minute of game time";
    ASSERT_FALSE(autoplayer.Failed()) << autoplayer.Error();

    Gameplay::Board* board = Board();
    ASSERT_NE(board, nullptr);
    for (const auto& holder : board->Holders) {
        ASSERT_TRUE(holder->Piece);
        EXPECT_EQ(holder->Piece->ID, holder->ID);
    }
    ASSERT_EQ(autoplayer.Reports().size(), 1u);
    const Utils::Autoplayer::LevelReport& report = autoplayer.Reports().front();
    EXPECT_EQ(report.LevelID, 1);
    EXPECT_EQ(report.Width, 4);
    EXPECT_EQ(report.Height, 5);
    EXPECT_EQ(report.Pieces, 20);
    // Level 1 anchors 14 of its 20 cells: six pieces were dealt, each needing one drop.
    EXPECT_EQ(report.Moves, 6);
    const Gameplay::LevelManager* manager = Gameplay::LevelManager::Current();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(report.Moves, manager->MovesPlayed);
    // One pick per move: every piece went through the selector, none was picked twice.
    const auto* selector = Engine::FindObjectOfType<Gameplay::Selector>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->PieceSelected, report.Moves);
    EXPECT_GT(report.Seconds, 0.0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], Utils::Autoplayer::FormatLine(report));
    // The game runs on for a while before the quit, so the last frame shows what follows.
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    EXPECT_NEAR(Linger(autoplayer), Utils::Autoplayer::LingerSeconds, 1.5 / 60.0);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

// The one piece wanted lies just past the strip's left edge: a swipe has to bring it in whole,
// however short the distance.
TEST_P(AutoplayerPathTest, SwipesAPieceJustOffTheStripIntoViewAndCarriesItHome) {
    Engine::Input::SetTouchSupported(GetParam().TouchSupported);
    Utils::Autoplayer autoplayer(1, {}, GetParam().Mode);
    OpenLevel(150);
    auto* selector = Engine::FindObjectOfType<Gameplay::Selector>();
    ASSERT_NE(selector, nullptr);
    for (int i = 0; i < 600 && !selector->CanPlay; ++i)
        Frames(1);
    Frames(30);
    auto* deck = Engine::FindObjectOfType<Gameplay::Deck>();
    ASSERT_TRUE(deck != nullptr && deck->Holders[3]->Piece);
    Gameplay::Piece* wanted = deck->Holders[0]->Piece.Get();
    ASSERT_NE(wanted, nullptr);

    // A short sideways swipe of the player's own: the strip moves a little under half a slot.
    const Engine::Camera* camera = Engine::Camera::main();
    Engine::Vector2 at = camera->WorldToScreenPoint(deck->Holders[3]->Piece->transform()->position()).XY();
    Down(at);
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        at.x -= 20.0f;
        Move(at);
        Frames(1);
    }
    Frames(1);
    Up(at);
    Frames(2);
    const float shownFrom = deck->StartingPoint - 0.25f * deck->PieceSize;
    ASSERT_LT(wanted->transform()->position().x, shownFrom) << "the set-up swipe left the piece in view";
    ASSERT_GT(wanted->transform()->position().x, deck->StartingPoint - deck->PieceSize);

    selector->PieceLocked(wanted->gameObject());
    auto home = [wanted] {
        const auto* cell = wanted->HolderAs<Gameplay::BoardHolder>();
        return cell != nullptr && cell->ID == wanted->ID;
    };
    for (int i = 0; i < 600 && !home() && !autoplayer.Finished(); ++i) {
        autoplayer.BeforeFrame();
        Rt->Step();
    }
    ASSERT_FALSE(autoplayer.Failed()) << autoplayer.Error();
    EXPECT_TRUE(home()) << "the wanted piece did not reach its cell within 10 s";
    EXPECT_GE(autoplayer.Swipes(), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, AutoplayerPathTest,
                         ::testing::Values(InputPath{"Mouse", Engine::InputMode::Mouse, false},
                                           InputPath{"MouseOnATouchscreen", Engine::InputMode::Mouse, true},
                                           InputPath{"Touch", Engine::InputMode::Touch, true}),
                         [](const ::testing::TestParamInfo<InputPath>& p) {
                             return std::string(p.param.Name);
                         });

// Larger boards: the tray outgrows its strip and the cells are small.
struct LargeLevel {
    int Level;
    InputPath Path;
    int Asked; // levels asked for: more than the pack has left ends after its last level
};

class AutoplayerLevelTest : public AutoplayerTest, public ::testing::WithParamInterface<LargeLevel> {};

TEST_P(AutoplayerLevelTest, FinishesALargeBoard) {
    Engine::Input::SetTouchSupported(GetParam().Path.TouchSupported);
    Utils::Autoplayer autoplayer(GetParam().Asked, {}, GetParam().Path.Mode);
    OpenLevel(GetParam().Level);
    ASSERT_TRUE(Play(autoplayer, 60 * 60 * 5));
    ASSERT_FALSE(autoplayer.Failed()) << autoplayer.Error();
    ASSERT_EQ(autoplayer.Reports().size(), 1u);
    const Utils::Autoplayer::LevelReport& report = autoplayer.Reports().front();
    EXPECT_EQ(report.LevelID, GetParam().Level);
    Gameplay::Board* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Count(*board).InTray, 0);
    EXPECT_EQ(Count(*board).AtHome, report.Pieces);
    EXPECT_EQ(report.Moves, Gameplay::LevelManager::Current()->MovesPlayed);
    EXPECT_GT(Linger(autoplayer), 0.0);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

// A mid-pack board, and the largest one (10 x 14), the pack's last.
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayerLevelTest,
                         ::testing::Values(LargeLevel{150, {"Mouse", Engine::InputMode::Mouse, false}, 1},
                                           LargeLevel{400, {"Touch", Engine::InputMode::Touch, true}, 2}),
                         [](const ::testing::TestParamInfo<LargeLevel>& p) {
                             return "Level" + std::to_string(p.param.Level) + p.param.Path.Name;
                         });

// What a player left behind: two pieces dropped on each other's cells. The first one the
// autoplayer takes has its own cell taken, so it has to wait in the tray.
TEST_F(AutoplayerTest, ClearsPiecesOffWrongCellsBeforeFinishing) {
    Utils::Autoplayer autoplayer(1);
    OpenLevel(1);
    const auto* selector = Engine::FindObjectOfType<Gameplay::Selector>();
    ASSERT_NE(selector, nullptr);
    for (int i = 0; i < 600 && !selector->CanPlay; ++i)
        Frames(1);
    ASSERT_TRUE(selector->CanPlay);
    Frames(30); // the tray settles
    // Level 1's demonstration lets only its own piece be picked; the board below is one a player
    // leaves once it has ended, so it is ended first.
    auto* tutorial = Engine::FindObjectOfType<Tutorial::Controller>();
    ASSERT_NE(tutorial, nullptr);
    tutorial->StopTutorial();
    Gameplay::Board* board = Board();
    auto* deck = Engine::FindObjectOfType<Gameplay::Deck>();
    ASSERT_TRUE(board != nullptr && deck != nullptr && deck->Holders[1]->Piece);
    Gameplay::Piece* first = deck->Holders[0]->Piece.Get();
    Gameplay::Piece* second = deck->Holders[1]->Piece.Get();

    const Engine::Camera* camera = Engine::Camera::main();
    auto screen = [camera](Engine::Vector3 world) { return camera->WorldToScreenPoint(world).XY(); };
    auto drag = [&](Gameplay::Piece* piece, Gameplay::BoardHolder* cell) {
        Engine::Vector2 at = screen(piece->transform()->position());
        Down(at);
        Frames(1);
        at.y += 30.0f;
        Move(at);
        Frames(1);
        const Engine::Vector3 target = cell->transform()->position();
        const Engine::Vector2 goal = screen({target.x, target.y - selector->OffsetY, 0.0f});
        for (int i = 1; i <= 10; ++i) {
            Move(Engine::Vector2::Lerp(at, goal, static_cast<float>(i) / 10.0f));
            Frames(1);
        }
        Frames(30);
        Up(goal);
        Frames(30);
    };
    Gameplay::BoardHolder* homeOfFirst = board->Holders[static_cast<std::size_t>(first->ID)].Get();
    Gameplay::BoardHolder* homeOfSecond = board->Holders[static_cast<std::size_t>(second->ID)].Get();
    drag(first, homeOfSecond);
    drag(second, homeOfFirst);
    ASSERT_EQ(first->HolderAs<Gameplay::BoardHolder>(), homeOfSecond) << "the set-up drop did not land";
    ASSERT_EQ(second->HolderAs<Gameplay::BoardHolder>(), homeOfFirst) << "the set-up drop did not land";
    const int playerMoves = Gameplay::LevelManager::Current()->MovesPlayed;

    ASSERT_TRUE(Play(autoplayer, 60 * 60));
    ASSERT_FALSE(autoplayer.Failed()) << autoplayer.Error();
    EXPECT_EQ(Count(*board).AtHome, 20);
    ASSERT_EQ(autoplayer.Reports().size(), 1u);
    // One detour through the tray: one move more than the six dealt pieces need.
    EXPECT_EQ(autoplayer.Reports()[0].Moves, 7);
    EXPECT_EQ(autoplayer.Reports()[0].Moves + playerMoves, Gameplay::LevelManager::Current()->MovesPlayed);
}

TEST_F(AutoplayerTest, ALevelWithoutProgressFailsNamingTheLevelAndWhatItWaitedFor) {
    Utils::Autoplayer autoplayer(1);
    OpenLevel(1);
    auto* selector = Engine::FindObjectOfType<Gameplay::Selector>();
    ASSERT_NE(selector, nullptr);
    for (int i = 0; i < 600 && !selector->CanPlay; ++i) {
        autoplayer.BeforeFrame();
        Frames(1);
    }
    // As while a tray arrow is held: the selector takes no input.
    selector->Lock = true;
    const double locked = Engine::Time::timeAsDouble();
    ASSERT_TRUE(Play(autoplayer, 60 * 70));
    EXPECT_TRUE(autoplayer.Failed());
    EXPECT_GE(Engine::Time::timeAsDouble() - locked, Utils::Autoplayer::WatchdogSeconds);
    EXPECT_NE(autoplayer.Error().find("level 1 (4x5)"), std::string::npos) << autoplayer.Error();
    EXPECT_NE(autoplayer.Error().find("no progress for 60 s"), std::string::npos) << autoplayer.Error();
    EXPECT_NE(autoplayer.Error().find("waiting for the selector"), std::string::npos) << autoplayer.Error();
    EXPECT_TRUE(autoplayer.Reports().empty());
    EXPECT_FALSE(Engine::Application::IsQuitRequested()) << "a failed run is ended by the app loop";
}

// Every mode: a Relax level leads to the next by itself, a Time or Moves level ends on its
// level-end popup and the autoplayer taps its next button. Nothing but playing changes the unlocks.
struct ModeCase {
    const char* Name;
    Gameplay::Mode Mode;
};

class AutoplayerModeTest : public AutoplayerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AutoplayerModeTest, PlaysTwoLevelsOfTheModeOneAfterTheOther) {
    const Gameplay::Mode mode = GetParam().Mode;
    UserInterface::UIManager::LaunchRequest = UserInterface::LaunchLevel{mode, 0};
    std::vector<std::string> lines;
    Utils::Autoplayer autoplayer(2, [&lines](const std::string& line) { lines.push_back(line); });
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    ASSERT_TRUE(Play(autoplayer, 60 * 60 * 2));
    ASSERT_FALSE(autoplayer.Failed()) << autoplayer.Error();
    ASSERT_EQ(autoplayer.Reports().size(), 2u);
    EXPECT_EQ(autoplayer.Reports()[0].LevelID, 1);
    EXPECT_EQ(autoplayer.Reports()[1].LevelID, 2);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(Gameplay::LevelManager::Mode, mode);

    const Save::PlayerData& data = Utils::Persistent::Game()->Data;
    EXPECT_EQ(data.LevelsUnlocked, mode == Gameplay::Mode::Relax ? 3 : 1);
    EXPECT_EQ(data.LevelsUnlockedChallenge, mode == Gameplay::Mode::Time ? 3 : 1);
    EXPECT_EQ(data.LevelsUnlockedMoves, mode == Gameplay::Mode::Moves ? 3 : 1);

    // The last level is not followed up: the game shows what comes after it, then quits.
    EXPECT_GT(Linger(autoplayer), 0.0);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    const auto* board = Board();
    ASSERT_NE(board, nullptr);
    if (mode == Gameplay::Mode::Relax)
        EXPECT_EQ(board->LevelID, 3) << "the next Relax level starts by itself";
    else
        EXPECT_EQ(board->LevelID, 2) << "the level-end popup waits for the player";
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoplayerModeTest,
                         ::testing::Values(ModeCase{"Relax", Gameplay::Mode::Relax},
                                           ModeCase{"Time", Gameplay::Mode::Time},
                                           ModeCase{"Moves", Gameplay::Mode::Moves}),
                         [](const ::testing::TestParamInfo<ModeCase>& p) { return p.param.Name; });

// The Relax level that opens Time mode announces it and waits; the autoplayer declines, so the
// run goes on in Relax with the next level.
TEST_F(AutoplayerTest, DeclinesANewlyUnlockedModeAndPlaysOnInItsOwn) {
    const int criterion = static_cast<int>(Utils::Persistent::GameData()->TimeModeLevelLockCriteria);
    Utils::Autoplayer autoplayer(2);
    OpenLevel(criterion);
    ASSERT_TRUE(Play(autoplayer, 60 * 60 * 2));
    ASSERT_FALSE(autoplayer.Failed()) << autoplayer.Error();
    ASSERT_EQ(autoplayer.Reports().size(), 2u);
    EXPECT_EQ(autoplayer.Reports()[0].LevelID, criterion);
    EXPECT_EQ(autoplayer.Reports()[1].LevelID, criterion + 1);
    EXPECT_EQ(Gameplay::LevelManager::Mode, Gameplay::Mode::Relax);
    EXPECT_TRUE(Utils::Persistent::Game()->Data.TimeModeUnlocked);
}

TEST_F(AutoplayerTest, ALostLevelFailsTheRunNamingIt) {
    UserInterface::UIManager::LaunchRequest = UserInterface::LaunchLevel{Gameplay::Mode::Time, 2};
    Utils::Autoplayer autoplayer(1);
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    const auto* selector = Engine::FindObjectOfType<Gameplay::Selector>();
    ASSERT_NE(selector, nullptr);
    for (int i = 0; i < 600 && !selector->CanPlay; ++i) {
        autoplayer.BeforeFrame();
        Frames(1);
    }
    // As when the countdown runs out.
    Gameplay::LevelManager::LevelFail.Raise();
    ASSERT_TRUE(Play(autoplayer, 60));
    EXPECT_TRUE(autoplayer.Failed());
    EXPECT_EQ(autoplayer.Error().rfind("autoplay: level 3 (4x5): the level was lost", 0), 0u)
        << autoplayer.Error();
    EXPECT_TRUE(autoplayer.Reports().empty());
}

// A script's autoplayer: it does nothing until asked, then plays the level on the board from
// where it is and hands the run back without quitting.
TEST_F(AutoplayerTest, AnIdleAutoplayerTakesOverTheLevelOnTheBoardWhenAskedAndHandsBack) {
    Utils::Autoplayer autoplayer(Utils::Autoplayer::Idle{});
    OpenLevel(1);
    for (int i = 0; i < 300; ++i) {
        autoplayer.BeforeFrame();
        Frames(1);
    }
    EXPECT_FALSE(autoplayer.Playing());
    EXPECT_EQ(Gameplay::LevelManager::Current()->MovesPlayed, 0) << "it played while idle";

    autoplayer.Play(1);
    ASSERT_TRUE(Play(autoplayer, 60 * 60));
    ASSERT_FALSE(autoplayer.Failed()) << autoplayer.Error();
    ASSERT_EQ(autoplayer.Reports().size(), 1u);
    EXPECT_EQ(autoplayer.Reports()[0].LevelID, 1);
    EXPECT_EQ(autoplayer.Reports()[0].Moves, 6);
    EXPECT_TRUE(autoplayer.Finished());

    // The next level starts by itself meanwhile; asked again, it plays that one.
    for (int i = 0; i < 300; ++i) {
        autoplayer.BeforeFrame();
        Frames(1);
    }
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->LevelID, 2);
    autoplayer.Play(1);
    ASSERT_TRUE(Play(autoplayer, 60 * 60));
    ASSERT_FALSE(autoplayer.Failed()) << autoplayer.Error();
    ASSERT_EQ(autoplayer.Reports().size(), 2u);
    EXPECT_EQ(autoplayer.Reports()[1].LevelID, 2);
    for (int i = 0; i < 300; ++i) {
        autoplayer.BeforeFrame();
        Frames(1);
    }
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

// A level the player finished before the script's autoplay line is not one of the line's levels:
// the autoplayer plays the one after it.
TEST_F(AutoplayerTest, ALevelCompletedBeforePlayIsNotCountedAsPlayed) {
    Utils::Autoplayer autoplayer(Utils::Autoplayer::Idle{});
    OpenLevel(1);
    Frames(240);
    // As when the last piece went home by hand.
    Gameplay::LevelManager::LevelComplete.Raise(1);
    Frames(1);
    autoplayer.Play(1);
    ASSERT_TRUE(Play(autoplayer, 60 * 60));
    ASSERT_FALSE(autoplayer.Failed()) << autoplayer.Error();
    ASSERT_EQ(autoplayer.Reports().size(), 1u);
    EXPECT_EQ(autoplayer.Reports()[0].LevelID, 2);
}

} // namespace
