/*
 * Runs the level manager inside a test scene and checks what it leaves behind: boards, tray slots,
 * fixed pieces, corner colours, save data and the order of the level events. One fixture adds the
 * tray and the manager to the board scene; a derived one makes boards straight from the generator,
 * so fixing and painting can be called without the construction coroutine. Event tests create a
 * log that subscribes to the static events, act, and then compare what it recorded. The play mode,
 * the stars gained and the save data are shared state, so the table-driven tests write what a case
 * depends on before they act.
 */
#include "gameplay/level/LevelManager.h"

#include "colors/ColorPattern.h"
#include "gameplay/BoardTestScene.h"
#include "gameplay/board/Board.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/BoardGenerator.h"
#include "gameplay/level/Level.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "save/Game.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using Varnet::Gameplay::Board;
using Varnet::Gameplay::Deck;
using Varnet::Gameplay::FixedPiece;
using Varnet::Gameplay::Level;
using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::Mode;
using Varnet::Gameplay::Piece;

namespace {

// The level events, in the order they came.
struct LevelEventLog {
    // One list across all the subscribed events, because the separate argument lists below cannot
    // show how two different events interleave.
    std::vector<std::string> Order;
    std::vector<int> Start, Complete, Reset, Retried;
    std::vector<std::string> Completed;

    // The callbacks capture this, so a log has to stay where it was constructed: a copy or a moved
    // log would leave them writing into the old object. The tests keep it as a local variable for
    // that reason.
    LevelEventLog() {
        _Tokens.push_back(LevelManager::LevelStart.Subscribe([this](int n) {
            Start.push_back(n);
            Order.push_back("Start");
        }));
        _Tokens.push_back(LevelManager::LevelComplete.Subscribe([this](int id) {
            Complete.push_back(id);
            Order.push_back("Complete");
        }));
        // Not the same event as LevelComplete above: that one carries the level's ID, this one
        // carries a mode's name such as "time".
        _Tokens.push_back(LevelManager::LevelCompleted.Subscribe([this](const std::string& s) {
            Completed.push_back(s);
            Order.push_back("Completed");
        }));
        _Tokens.push_back(LevelManager::LevelReset.Subscribe([this](int n) {
            Reset.push_back(n);
            Order.push_back("Reset");
        }));
        _Tokens.push_back(LevelManager::LevelRetried.Subscribe([this](int n) {
            Retried.push_back(n);
            Order.push_back("Retried");
        }));
        // These three carry no argument, so their place in Order is all there is to record.
        _Tokens.push_back(LevelManager::LevelRetryTime.Subscribe([this] { Order.push_back("RetryTime"); }));
        _Tokens.push_back(LevelManager::LevelRetryMoves.Subscribe([this] { Order.push_back("RetryMoves"); }));
        _Tokens.push_back(LevelManager::LevelFail.Subscribe([this] { Order.push_back("Fail"); }));
    }

private:
    // Declared after the lists, so it is destroyed before them: the subscriptions end while the
    // vectors their callbacks write to still exist.
    std::vector<Engine::Subscription> _Tokens;
};

// The game scene as level construction meets it: the board test scene (camera, "Gameplay",
// "PiecesReference", save component, selector) plus the real tray and a level manager holding
// the shipped catalogue.
class LevelManagerTest : public Testing::BoardTestScene {
public:
    void SetUp() override {
        BoardTestScene::SetUp();
        Tray = BuildTray(false);
        Engine::GameObject* gameplay = Engine::GameObject::Find("Gameplay");
        Manager = Engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        Manager->GameplayElements = gameplay->transform();
        // A fatal failure during set-up makes gtest skip the test body, so a catalogue that did
        // not load shows up as this message and not as indexing into an empty list.
        ASSERT_GE(Manager->Levels().size(), 3u) << "the shipped pack did not load";
    }

    // Starts the construction and lets the slide of an old board (0.25 s) end.
    void Construct(int index) {
        // StartCoroutine only begins the work, so the frames are needed to finish it. At a
        // sixtieth of a second each, 20 frames are about 0.33 s, which covers the 0.25 s slide.
        // The index counts from zero, while the events number levels from one.
        Manager->StartCoroutine(Manager->ConstructLevel(index));
        Frames(20);
    }
    std::vector<Board*> Boards() const { return Engine::FindObjectsOfType<Board>(); }
    // The count runs on through the whole test, so compare it with an earlier reading and not with
    // a fixed number.
    int Saves() const { return Game->SaveCount(); }
    // Returned by reference so that a test can replace the whole record with a fresh one between
    // cases.
    Varnet::Save::PlayerData& Data() { return Game->Data; }

    Deck* Tray = nullptr;
    LevelManager* Manager = nullptr;
};

// The same level goes by two numbers here: index 4 stays 4 in CurrentLevel but is announced as 5
// by LevelStart.
TEST_F(LevelManagerTest, ConstructionBuildsTheLevelAtHomeUnderGameplayAndNumbersItFromOne) {
    LevelEventLog log;
    Construct(4);
    const Level& level = *Manager->Levels()[4];
    std::vector<Board*> boards = Boards();
    // Fatal, because the next line takes the first element.
    ASSERT_EQ(boards.size(), 1u);
    Board* board = boards[0];
    EXPECT_EQ(board->Pieces.size(), static_cast<std::size_t>(level.BoardWidth * level.BoardHeight));
    EXPECT_EQ(board->LevelID, level.ID);
    EXPECT_EQ(board->transform()->parent(), Manager->GameplayElements.Get());
    EXPECT_EQ(board->transform()->position(), Engine::Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(Manager->CurrentLevel, 4);
    EXPECT_EQ(log.Start, std::vector<int>{5});
    EXPECT_TRUE(log.Reset.empty()) << "the tray had no slots yet";
    // The tray built one slot per piece on LevelStart.
    EXPECT_EQ(Tray->Holders.size(), board->Pieces.size());
}

TEST_F(LevelManagerTest, AnIndexEqualToTheLevelCountDoesNothingNotEvenTheSlideOut) {
    Construct(0);
    Board* board = Boards().at(0);
    // Subscribed only after the first construction, so an entry in this log can come only from the
    // refused call.
    LevelEventLog log;
    Construct(static_cast<int>(Manager->Levels().size()));
    // With the 20 frames inside Construct this makes 50, about 0.83 s, so even a slide that began
    // late would have moved the board by now.
    Frames(30);
    ASSERT_EQ(Boards().size(), 1u);
    EXPECT_EQ(Boards()[0], board);
    EXPECT_EQ(board->transform()->position(), Engine::Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(Manager->CurrentLevel, 0);
    EXPECT_TRUE(log.Order.empty());
}

// The scene hands the manager its tray and selector; the board plays with those, and the tray
// builds its slots for that board. A handed tray that is asleep is not played with.
TEST_F(LevelManagerTest, TheBoardPlaysWithTheTrayAndSelectorTheSceneHandedTheManager) {
    struct Case {
        bool HandedTrayActive;
        bool DealtToHanded;
    };
    // The fixture's own tray stays awake in the scene during both passes. In the second pass the
    // handed tray is asleep, and the board is expected to fall back on the fixture's tray, while
    // it still takes the handed selector.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        Deck* handed = BuildTray(false);
        handed->gameObject()->SetActive(c.HandedTrayActive);
        auto* selector =
            Engine::GameObject::Create("Other selector")->AddComponent<Varnet::Gameplay::Selector>();
        Manager->Tray = handed;
        Manager->Selector = selector;
        Construct(4);
        Board* board = Boards().at(0);
        ASSERT_EQ(board->Decks.size(), 1u);
        // Both trays are compared, so a failure tells whether the board took the wrong tray or
        // some third one.
        EXPECT_EQ(board->Decks[0].Get() == handed, c.DealtToHanded) << c.HandedTrayActive;
        EXPECT_EQ(board->Decks[0].Get() == Tray, !c.DealtToHanded) << c.HandedTrayActive;
        EXPECT_EQ(board->Selector.Get(), selector);
        if (c.DealtToHanded) {
            EXPECT_EQ(handed->Board.Get(), board);
            EXPECT_EQ(handed->Holders.size(), board->Pieces.size());
        }
        // Clears everything this pass made. A board left behind would have to slide out in the
        // next pass, and slots left in the fixture's tray would count as a level being left.
        board->DestroyMe();
        Engine::Object::DestroyImmediate(handed->transform()->parent()->gameObject());
        Engine::Object::DestroyImmediate(selector->gameObject());
        Tray->DestroyHolders();
        Frames(1);
    }
}

TEST_F(LevelManagerTest, TheOldBoardSlidesOutAndIsReplaced) {
    Construct(0);
    // A tracking reference and not a plain pointer, because the board is destroyed during the
    // test: it turns false once the object is gone, where a plain pointer would dangle.
    Engine::Ref<Board> old(Boards().at(0));
    // Started by hand, since Construct would run the whole slide before anything could be checked
    // midway.
    Manager->StartCoroutine(Manager->ConstructLevel(1));
    Frames(8); // halfway through the slide
    ASSERT_TRUE(old);
    // The board starts at x = 0 and leaves to the left. After 8 frames, about 0.13 s of the 0.25
    // s, it must be more than one unit out.
    EXPECT_LT(old->transform()->position().x, -1.0f);
    EXPECT_EQ(Boards().size(), 1u) << "the new board comes only after the old one is gone";
    // Together with the 8 frames above this makes the same 20 that Construct allows.
    Frames(12);
    EXPECT_FALSE(old);
    ASSERT_EQ(Boards().size(), 1u);
    EXPECT_EQ(Boards()[0]->LevelID, Manager->Levels()[1]->ID);
}

TEST_F(LevelManagerTest, LevelResetNamesTheLevelLeftOnlyWhileTheTrayHasSlots) {
    LevelEventLog log;
    Construct(2);
    ASSERT_FALSE(Tray->Holders.empty());
    Construct(5);
    // The number belongs to the level being left: index 2 gives 3, not the 6 of the level that
    // comes in.
    EXPECT_EQ(log.Reset, std::vector<int>{3});
    // Reset comes before the new level starts.
    EXPECT_EQ(log.Order, (std::vector<std::string>{"Start", "Reset", "Start"}));
    EXPECT_EQ(log.Start.back(), 6);
    EXPECT_EQ(Tray->Holders.size(), Boards().at(0)->Pieces.size()) << "slots of the new level only";

    // On the way through the menu the tray removes its slots first.
    Tray->DestroyHolders();
    // A board is still replaced here, yet the list keeps its single 3. It is the slots in the
    // tray, not the old board, that decide whether LevelReset is raised.
    Construct(1);
    EXPECT_EQ(log.Reset, std::vector<int>{3});
    EXPECT_EQ(log.Start.back(), 2);
}

// Completed holds the strings expected from LevelCompleted; an empty list means that the event
// must not be raised at all.
struct CompletionCase {
    Mode PlayMode;
    std::vector<std::string> Completed;
};

// The string names the mode that moves on, not the one that was played: finishing in Relax reports
// "time", finishing in Time reports "moves", and finishing in Moves reports nothing.
TEST_F(LevelManagerTest, CompletionRaisesLevelCompleteThenTheModeWhoseUnlockAdvanced) {
    const CompletionCase cases[] = {
        {Mode::Relax, {"time"}},
        {Mode::Time, {"moves"}},
        {Mode::Moves, {}},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.PlayMode));
        LevelManager::Mode = c.PlayMode;
        // A new log for each pass, so that its lists hold the events of one completion only.
        LevelEventLog log;
        LevelManager::Completed(7);
        EXPECT_EQ(log.Complete, std::vector<int>{7});
        EXPECT_EQ(log.Completed, c.Completed);
        ASSERT_FALSE(log.Order.empty());
        EXPECT_EQ(log.Order.front(), "Complete");
    }
}

// Levels and MissionStars are gains on top of the starting values set in the test, while Recorded
// and Best are the absolute stars of the level before and after.
struct MissionCase {
    const char* Name;
    Mode PlayMode;
    int MissionID;
    int Stars;    // gained in this play
    int Recorded; // best before
    int Levels;   // MissionLevels gained
    int MissionStars;
    int Best; // best after
};

TEST_F(LevelManagerTest, CompletionKeepsTheBestStarsAndCountsEachMissionOnce) {
    // Missions 1, 3, 4 and 5 count levels and mission 2 adds up stars. Mission 2 takes what this
    // play earned even when that is below the record: 1 star against a best of 3 turns 10 mission
    // stars into 11 and leaves the best at 3.
    const MissionCase cases[] = {
        {"any level, Time", Mode::Time, 1, 2, 0, 1, 0, 2},
        {"any level, Moves", Mode::Moves, 1, 2, 0, 1, 0, 2},
        {"any level, Relax", Mode::Relax, 1, 0, 0, 1, 0, 0},
        {"Time levels", Mode::Time, 3, 2, 0, 1, 0, 2},
        {"Time levels, played in Moves", Mode::Moves, 3, 2, 0, 0, 0, 2},
        {"Moves levels", Mode::Moves, 4, 1, 0, 1, 0, 1},
        {"Relax levels", Mode::Relax, 5, 0, 0, 1, 0, 0},
        {"Relax levels, played in Time", Mode::Time, 5, 1, 0, 0, 0, 1},
        {"stars below the best, Time", Mode::Time, 2, 1, 3, 0, 1, 3},
        {"stars below the best, Moves", Mode::Moves, 2, 2, 3, 0, 2, 3},
        {"stars above the best", Mode::Time, 2, 3, 1, 0, 3, 3},
    };
    constexpr int LevelID = 12;
    for (const MissionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Data() = Varnet::Save::PlayerData{};
        Data().MissionID = c.MissionID;
        // The starting values are not zero, so that adding can be told from overwriting: one
        // counted level must give 5, not 1.
        Data().MissionLevels = 4;
        Data().MissionStars = 10;
        // Relax rows take the ChallengeModeStars side here, and for them both lists are expected
        // to stay at 0.
        auto& best = c.PlayMode == Mode::Moves ? Data().MovesModeStars : Data().ChallengeModeStars;
        auto& other = c.PlayMode == Mode::Moves ? Data().ChallengeModeStars : Data().MovesModeStars;
        // The star lists are indexed by ID minus one, so level 12 uses slot 11. Slot 10 is checked
        // below to catch a write that is off by one.
        best[LevelID - 1] = c.Recorded;
        // Both counters are static and outlive a pass, so both are written each time. The mode
        // that is not played gets 0, so stars read from the wrong counter would show.
        Varnet::Gameplay::ChallengeModeTimerBar::StarsGained = c.PlayMode == Mode::Time ? c.Stars : 0;
        Varnet::Gameplay::MovesMode::StarsGained = c.PlayMode == Mode::Moves ? c.Stars : 0;
        LevelManager::Mode = c.PlayMode;
        const int saves = Saves();

        LevelManager::Completed(LevelID);

        EXPECT_EQ(Data().MissionLevels, 4 + c.Levels);
        EXPECT_EQ(Data().MissionStars, 10 + c.MissionStars);
        EXPECT_EQ(best[LevelID - 1], c.Best);
        EXPECT_EQ(other[LevelID - 1], 0);
        EXPECT_EQ(best[LevelID - 2], 0) << "only the level's own slot";
        // The unlock saves in every case and the star and mission bookkeeping once more; no board
        // is stored here, so removing it saves nothing.
        EXPECT_EQ(Saves(), saves + 2);
    }
}

// Signed overflow is undefined behaviour in C++, so the counts have to stop at the largest int.
// Missions 1 and 3 test the level count and mission 2 the star count.
TEST_F(LevelManagerTest, MissionCountsAtTheTopOfIntStayThereInsteadOfOverflowing) {
    constexpr int Max = std::numeric_limits<int>::max();
    for (const int mission : {1, 2, 3}) {
        SCOPED_TRACE(mission);
        Data() = Varnet::Save::PlayerData{};
        Data().MissionID = mission;
        Data().MissionLevels = Max;
        // One below the top, so that stopping there is visible as a change: of the 3 stars gained
        // only one still fits, and mission 2 must end at Max. The other two missions must leave
        // the value alone.
        Data().MissionStars = Max - 1;
        Varnet::Gameplay::ChallengeModeTimerBar::StarsGained = 3;
        LevelManager::Mode = Mode::Time;
        LevelManager::Completed(3);
        EXPECT_EQ(Data().MissionLevels, Max);
        EXPECT_EQ(Data().MissionStars, mission == 2 ? Max : Max - 1);
    }
}

struct RetryCase {
    Mode PlayMode;
    std::vector<std::string> Order;
};

// The retry comes from the UI event, not from a call on the manager. No level is constructed here,
// and LevelRetried reports 1, the number of the first level.
TEST_F(LevelManagerTest, ARetryRaisesRetriedAndTheModesOwnRetry) {
    const RetryCase cases[] = {
        {Mode::Relax, {"Retried"}},
        {Mode::Time, {"Retried", "RetryTime"}},
        {Mode::Moves, {"Retried", "RetryMoves"}},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.PlayMode));
        LevelManager::Mode = c.PlayMode;
        LevelEventLog log;
        Varnet::UserInterface::UIManager::LevelRetry.Raise();
        EXPECT_EQ(log.Order, c.Order);
        EXPECT_EQ(log.Retried, std::vector<int>{1});
    }
}

TEST_F(LevelManagerTest, GameOverOfEitherModeFailsTheLevelOnceAndOnlyWhileEnabled) {
    LevelEventLog log;
    Varnet::Gameplay::ChallengeModeTimerBar::GameOver.Raise();
    // This GameOver carries a number and the timer's does not, but each must lead to exactly one
    // LevelFail.
    Varnet::Gameplay::MovesMode::GameOver.Raise(3);
    EXPECT_EQ(log.Order, (std::vector<std::string>{"Fail", "Fail"}));
    // Once disabled, the manager must ignore the game over and the UI's retry alike. A retry that
    // got through would add "Retried" to the log, so the size alone covers both.
    Manager->SetEnabled(false);
    Varnet::Gameplay::ChallengeModeTimerBar::GameOver.Raise();
    Varnet::UserInterface::UIManager::LevelRetry.Raise();
    EXPECT_EQ(log.Order.size(), 2u);
}

TEST_F(LevelManagerTest, MovesPlayedCountsDropsAndStartsAgainWithEachLevel) {
    Construct(0);
    EXPECT_EQ(Manager->MovesPlayed, 0);
    // Raising the static event is enough to count a move, so no piece has to be dragged.
    for (int i = 0; i < 3; ++i)
        Piece::Dropped.Raise();
    EXPECT_EQ(Manager->MovesPlayed, 3);
    // The counter stands at 3 here, so the 0 checked next proves that the new level reset it.
    Construct(1);
    EXPECT_EQ(Manager->MovesPlayed, 0);
    Piece::Dropped.Raise();
    EXPECT_EQ(Manager->MovesPlayed, 1);
}

// Pointers to members let one loop body check the flag that must be set and the one that must stay
// clear.
struct FirstPlayCase {
    Mode PlayMode;
    bool Varnet::Save::PlayerData::*Flag;
    bool Varnet::Save::PlayerData::*Other;
};

TEST_F(LevelManagerTest, TheFirstTimedOrCountedLevelIsRecordedAndSavedOnce) {
    // What a Relax construction saves on its own, if anything.
    Construct(0);
    // The reading is taken after a first level exists, so the measured construction replaces a
    // board just as the ones in the loop do. Its own saves then cancel out of the comparison.
    const int before = Saves();
    Construct(1);
    const int relaxSaves = Saves() - before;

    const FirstPlayCase cases[] = {
        {Mode::Time, &Varnet::Save::PlayerData::PlayedTimeLevel, &Varnet::Save::PlayerData::PlayedMovesLevel},
        {Mode::Moves, &Varnet::Save::PlayerData::PlayedMovesLevel,
         &Varnet::Save::PlayerData::PlayedTimeLevel},
    };
    for (const FirstPlayCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.PlayMode));
        // A fresh record clears both flags, so each mode meets its first level again.
        Data() = Varnet::Save::PlayerData{};
        LevelManager::Mode = c.PlayMode;
        int saves = Saves();
        Construct(2);
        EXPECT_TRUE(Data().*c.Flag);
        EXPECT_FALSE(Data().*c.Other);
        EXPECT_EQ(Saves() - saves, relaxSaves + 1);
        // Same mode, but the flag is already set, so this construction may cost no more saves than
        // the Relax one.
        saves = Saves();
        Construct(1);
        EXPECT_EQ(Saves() - saves, relaxSaves) << "saved again although already recorded";
    }
}

// A height x width board straight from the generator, and a level of that size in memory.
class LevelManagerBoardTest : public LevelManagerTest {
public:
    // Height comes first, as in Sized. The result is null when the generator gives no object.
    Board* Generate(int height, int width) {
        Engine::GameObject* go = Varnet::Gameplay::BoardGenerator::Construct(height, width);
        return go != nullptr ? go->GetComponent<Board>() : nullptr;
    }
    // Leaves the fixing algorithm at its default. The deterministic test relies on that default
    // marking the listed positions, so a changed default would break it.
    static Level Sized(int height, int width) {
        Level level;
        level.ID = 1;
        level.BoardHeight = height;
        level.BoardWidth = width;
        return level;
    }
    // Skips empty entries and collects piece IDs in a set, so its size is a count of distinct
    // cells. The IDs match the positions listed in a level, both counted from zero.
    static std::set<int> FixedCells(const Board& board) {
        std::set<int> cells;
        for (const auto& piece : board.Pieces)
            if (piece && piece->IsFixed) cells.insert(piece->ID);
        return cells;
    }
};

TEST_F(LevelManagerBoardTest, RandomFixingPicksExactlyTheCountOfDistinctCellsAndCapsAtTheBoard) {
    struct Case {
        int Count;
        std::size_t Fixed;
    };
    // The board has 3 x 4 = 12 cells: 11 and 12 test the edge, 40 must be cut to 12, and -3 must
    // fix nothing.
    const Case cases[] = {{0, 0}, {1, 1}, {5, 5}, {11, 11}, {12, 12}, {40, 12}, {-3, 0}};
    for (const Case& c : cases) {
        // Several seeds, because a picker that draws the same cell twice could still reach the
        // right count by luck under one of them.
        for (int seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("count " + std::to_string(c.Count) + ", seed " + std::to_string(seed));
            // Seeded before the board is made, so a failing combination from the trace can be
            // repeated.
            Engine::Random::InitState(seed);
            Board* board = Generate(3, 4);
            ASSERT_NE(board, nullptr);
            Level level = Sized(3, 4);
            level.FixedPieceAlgo = FixedPiece::Random;
            level.NoOfFixedPieces = c.Count;
            level.FixedPiecePositions = {0, 1}; // not read for a random level
            Manager->FixPieces(*board, level);
            EXPECT_EQ(FixedCells(*board).size(), c.Fixed);
            Engine::Object::DestroyImmediate(board->gameObject());
        }
    }
}

// Three cells out of 16 can be chosen in 560 ways, so six equal choices in a row are next to
// impossible if the draws are random. The generator is not seeded inside the loop; the same seed
// in every pass would repeat the choice.
TEST_F(LevelManagerBoardTest, RandomFixingChoosesAnewEachTime) {
    std::set<std::set<int>> choices;
    for (int i = 0; i < 6; ++i) {
        Board* board = Generate(4, 4);
        Level level = Sized(4, 4);
        level.FixedPieceAlgo = FixedPiece::Random;
        level.NoOfFixedPieces = 3;
        Manager->FixPieces(*board, level);
        choices.insert(FixedCells(*board));
        Engine::Object::DestroyImmediate(board->gameObject());
    }
    EXPECT_GT(choices.size(), 1u);
}

TEST_F(LevelManagerBoardTest, DeterministicFixingMarksTheListedCellsAndAnUnknownAlgorithmNone) {
    Board* board = Generate(3, 4);
    Level level = Sized(3, 4);
    // Listed out of order on purpose of the comparison: the set sorts them, so only which cells
    // are marked matters.
    level.FixedPiecePositions = {0, 11, 5};
    level.NoOfFixedPieces = 7; // not read for a deterministic level
    Manager->FixPieces(*board, level);
    EXPECT_EQ(FixedCells(*board), (std::set<int>{0, 5, 11}));

    // An unknown name reads as None; an unknown number stays as it was stored.
    for (FixedPiece unknown : {FixedPiece::None, static_cast<FixedPiece>(7)}) {
        Board* other = Generate(3, 4);
        // The level still carries its listed positions and its count of 7, so an empty result
        // shows that neither is used under an unknown algorithm.
        level.FixedPieceAlgo = unknown;
        Manager->FixPieces(*other, level);
        EXPECT_TRUE(FixedCells(*other).empty()) << static_cast<int>(unknown);
        Engine::Object::DestroyImmediate(other->gameObject());
    }
}

TEST_F(LevelManagerBoardTest, PaintingGivesTheFourCornersExactlyTheirPatternColours) {
    auto pattern = std::make_shared<Varnet::Colors::ColorPattern>();
    pattern->Name = "Test";
    // All four corners differ and two are partly transparent, so swapped corners or an alpha
    // forced to 1 would both be caught.
    pattern->topLeftCorner = {0.9f, 0.1f, 0.2f, 1.0f};
    pattern->topRightCorner = {0.1f, 0.8f, 0.3f, 0.7f};
    pattern->bottomLeftCorner = {0.2f, 0.3f, 0.9f, 1.0f};
    pattern->bottomRightCorner = {0.95f, 0.9f, 0.15f, 0.5f};
    using Varnet::Gameplay::InterpolationMode;
    for (InterpolationMode mode :
         {InterpolationMode::RGB, InterpolationMode::HSL, InterpolationMode::HSV, InterpolationMode::OKLab}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Not square, so mixing up height and width shows: the corners are pieces 0, 2, 12 and 14,
        // whereas swapped sides would put the top right one at 4.
        constexpr int H = 5, W = 3;
        Board* board = Generate(H, W);
        Level level = Sized(H, W);
        level.ColorPattern = pattern;
        Manager->InterpolationMode = mode;
        Manager->PaintPuzzlePieces(*board, level);
        auto colour = [&](int i) { return board->Pieces[static_cast<std::size_t>(i)]->MainSprite->color(); };
        EXPECT_EQ(colour(0), pattern->topLeftCorner);
        EXPECT_EQ(colour(W - 1), pattern->topRightCorner);
        EXPECT_EQ(colour(W * H - W), pattern->bottomLeftCorner);
        EXPECT_EQ(colour(W * H - 1), pattern->bottomRightCorner);
        // The rest is a gradient: opaque and not all one colour.
        EXPECT_EQ(colour(7).a, 1.0f);
        // Piece 7 is the centre of the 5 x 3 board (row 2, column 1), and piece 1 lies between the
        // two top corners.
        EXPECT_NE(colour(1), colour(7));
        // The manager keeps one colour per cell, in the same row-by-row order as the pieces.
        ASSERT_EQ(Manager->Colors.size(), static_cast<std::size_t>(W * H));
        EXPECT_EQ(Manager->Colors[0], pattern->topLeftCorner);
        Engine::Object::DestroyImmediate(board->gameObject());
    }
}

// Goes through the whole construction instead of calling PaintPuzzlePieces directly, so a later
// step that repainted or reset the sprites would be noticed.
TEST_F(LevelManagerTest, ABuiltLevelKeepsItsPatternCornersThroughInitialisation) {
    Construct(3);
    const Level& level = *Manager->Levels()[3];
    Board* board = Boards().at(0);
    // The sizes come from the catalogue level, so the corner indexes are derived: the top right is
    // w - 1, the bottom left n - w and the bottom right n - 1.
    const int w = level.BoardWidth, n = level.BoardWidth * level.BoardHeight;
    auto colour = [&](int i) { return board->Pieces[static_cast<std::size_t>(i)]->MainSprite->color(); };
    EXPECT_EQ(colour(0), level.ColorPattern->topLeftCorner);
    EXPECT_EQ(colour(w - 1), level.ColorPattern->topRightCorner);
    EXPECT_EQ(colour(n - w), level.ColorPattern->bottomLeftCorner);
    EXPECT_EQ(colour(n - 1), level.ColorPattern->bottomRightCorner);
}

} // namespace
