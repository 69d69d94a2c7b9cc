/*
 * Tests how boards are stored, resumed and dropped, and how completing levels moves the unlock
 * counters, in a scene with a level manager, a progress saver and a save record. In Relax mode a
 * drop event stores the board under its level key at the end of the frame, in memory and in
 * MySaveData.dat, so tests compare Game->Data with what OnDisk decodes from the file.
 * LevelComplete, LevelReset and SaveLevel change that same record. Level numbers given to the
 * saver and the events start at 1, while CurrentLevel and Levels() start at 0.
 */
#include "gameplay/BoardTestScene.h"
#include "gameplay/level/ProgressSaver.h"
#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/resources/Files.h"
#include "save/Game.h"
#include "save/LevelState.h"
#include "save/PlayerData.h"
#include "save/RecordStream.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::Mode;
using Varnet::Save::BoardConfiguration;
using Varnet::Save::GroupConfiguration;
using Varnet::Save::LevelState;
using Varnet::Save::PlayerData;

namespace {

namespace fs = std::filesystem;

// The board scene with a level manager on a pack of its own: levels 1 and 2 share shape,
// anchors and pattern; 3 and 4 differ in one of them each. Save file in a folder of its own.
class SaveBoardTest : public Testing::BoardTestScene {
public:
    static constexpr const char* SharedKey = "3x4_0,2,9,11_P";

    void SetUp() override {
        // The data path is set before the base fixture builds its scene, so that a save made there
        // already lands in this test's folder.
        Engine::Application::SetPersistentDataPath(Data.Path());
        BoardTestScene::SetUp();
        fs::copy(fs::path(PRISMORY_SOURCE_DIR) / "assets", Assets.Path(), fs::copy_options::recursive);
        const fs::path pack = fs::path(Assets.Path()) / "Scriptable Objects" / "Levels" / "T";
        fs::create_directories(pack);
        WriteLevel(pack / "Level 1.json", 1, 3, 4, "[0, 2, 9, 11]", "P");
        WriteLevel(pack / "Level 2.json", 2, 3, 4, "[0, 2, 9, 11]", "P");
        WriteLevel(pack / "Level 3.json", 3, 3, 4, "[0, 2, 9, 11]", "Q");
        WriteLevel(pack / "Level 4.json", 4, 3, 4, "[0]", "P");
        const fs::path patterns = fs::path(Assets.Path()) / "Scriptable Objects" / "Color Patterns";
        fs::copy_file(patterns / "Amber Berry.json", patterns / "P.json");
        fs::copy_file(patterns / "Apricot Dusk.json", patterns / "Q.json");
        // The assets are a copy because the test pack and patterns are added to them. The root and
        // the pack name must both be in place before the manager is added, since it is expected to
        // hold the four levels straight away.
        Engine::Resources::SetRoot(Assets.Path());

        Game->Data.LevelsPack = "T";
        Manager = Engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        ASSERT_EQ(Manager->Levels().size(), 4u);
    }
    void TearDown() override {
        BoardTestScene::TearDown();
        Engine::Application::ResetForTesting();
    }

    static void WriteLevel(const fs::path& path, int id, int width, int height, const char* fixed,
                           const char* pattern) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the manager reads it. The fixed positions go in as raw JSON, while the pattern is
        // put in quotes without escaping.
        std::ofstream(path) << "{\"ID\": " << id << ", \"BoardWidth\": " << width
                            << ", \"BoardHeight\": " << height << ", \"FixedPiecePositions\": " << fixed
                            << ", \"ColorPattern\": \"" << pattern << "\"}";
    }

    // A 3 x 4 board as level construction leaves it, with two pieces put on it.
    void BuildLevelBoard() {
        // The call takes 4 and then 3 for a level whose BoardWidth is 3 and BoardHeight 4. Holders
        // count along the rows, so 0, 2, 9 and 11 are the corners.
        ASSERT_NE(Build(4, 3, {0, 2, 9, 11}), nullptr);
        for (int id : {0, 2, 9, 11})
            Place(id, id);
        // Piece 4 goes on holder 5, away from its own place, which makes five entries together
        // with the four anchors.
        Place(4, 5);
        Saver->LevelStart(1);
    }

    // A drop as a piece raises it, then the end of that frame.
    void Drop() {
        Piece::Dropped.Raise();
        Frames(1);
    }

    // Decodes the file afresh on each call, so a test sees what was written and not what memory
    // holds. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value; after a failed check the test goes on with whatever was decoded.
    PlayerData OnDisk() const {
        std::string bytes, text, error;
        Engine::Files::ReadAll(Data / "MySaveData.dat", bytes);
        EXPECT_TRUE(Varnet::Save::RecordStream::Unwrap({bytes.begin(), bytes.end()}, text, error)) << error;
        PlayerData data;
        EXPECT_TRUE(PlayerData::FromJsonText(text, data, error)) << error;
        return data;
    }

    const BoardConfiguration* StoredAt(const LevelState& state, int holderID) const {
        for (const BoardConfiguration& entry : state.BoardConfigurations())
            if (entry.HolderID == holderID) return &entry;
        return nullptr;
    }

    EngineTests::TempFolder Data{"save-data"};
    EngineTests::TempFolder Assets{"save-assets"};
    LevelManager* Manager = nullptr;
};

// Level 3 differs from level 1 only in the pattern and level 4 only in the anchors, so each of
// these parts shows in the key by itself.
TEST_F(SaveBoardTest, TheKeyIsShapeAnchorsAndPatternAndIsLoggedOnlyWhileTesting) {
    EXPECT_EQ(Saver->GetLevelKey(1), SharedKey);
    EXPECT_EQ(Saver->GetLevelKey(2), SharedKey);
    EXPECT_EQ(Saver->GetLevelKey(3), "3x4_0,2,9,11_Q");
    EXPECT_EQ(Saver->GetLevelKey(4), "3x4_0_P");
    EXPECT_FALSE(Logged(SharedKey));

    Varnet::Utils::Persistent::GameData()->Testing = true;
    Saver->GetLevelKey(1);
    EXPECT_TRUE(Logged(std::string("<Varnet.Save.Game>: ") + SharedKey));
    Varnet::Utils::Persistent::GameData()->Testing = false;
}

// A drop only asks for a save; the board is stored when the frame ends. That is why Raise alone
// leaves the list empty, and why two raises before the frame ends still give one entry.
TEST_F(SaveBoardTest, ARelaxDropStoresOneStatePerKeyAndTheNextDropReplacesIt) {
    BuildLevelBoard();
    Manager->CurrentLevel = 0;
    Piece::Dropped.Raise();
    EXPECT_TRUE(Game->Data.LevelStates().empty()); // only at the end of the frame
    Frames(1);
    ASSERT_EQ(Game->Data.LevelStates().size(), 1u);
    const LevelState& first = Game->Data.LevelStates()[0];
    EXPECT_EQ(first.Key, SharedKey);
    EXPECT_EQ(first.BoardConfigurations().size(), 5u);
    ASSERT_NE(StoredAt(first, 5), nullptr);
    EXPECT_EQ(StoredAt(first, 5)->PieceID, 4);
    EXPECT_EQ(OnDisk().LevelStates(), Game->Data.LevelStates());

    Place(7, 7);
    // Two drops in one frame still leave one entry.
    Piece::Dropped.Raise();
    Drop();
    // The list is read again because the drop has replaced the entry that first refers to. The six
    // entries are the four anchors, piece 4 and piece 7.
    ASSERT_EQ(Game->Data.LevelStates().size(), 1u);
    EXPECT_EQ(Game->Data.LevelStates()[0].BoardConfigurations().size(), 6u);
    ASSERT_NE(StoredAt(Game->Data.LevelStates()[0], 7), nullptr);
    EXPECT_EQ(OnDisk().LevelStates(), Game->Data.LevelStates());
}

// The state belongs to the key and not to a level number, so a board stored on level 1 is found
// for level 2 and overwritten from there.
TEST_F(SaveBoardTest, LevelsWithTheSameKeyShareOneState) {
    BuildLevelBoard();
    Manager->CurrentLevel = 0;
    Drop();
    LevelState* stored = Saver->LoadLevelState(1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored, &Game->Data.LevelStates()[0]); // the stored entry itself
    EXPECT_EQ(Saver->LoadLevelState(2), stored);
    EXPECT_EQ(Saver->LoadLevelState(3), nullptr);
    EXPECT_EQ(Saver->LoadLevelState(4), nullptr);

    // A drop on level 2 replaces the shared entry rather than adding one.
    Manager->CurrentLevel = 1;
    Place(7, 7);
    Drop();
    EXPECT_EQ(Game->Data.LevelStates().size(), 1u);
}

TEST_F(SaveBoardTest, StoredEntriesAreCopiesOfTheBoard) {
    BuildLevelBoard();
    Manager->CurrentLevel = 0;
    Drop();
    const LevelState stored = Game->Data.LevelStates()[0];
    Place(7, 7);
    P(4)->IsPlaced = !P(4)->IsPlaced;
    EXPECT_EQ(Game->Data.LevelStates()[0], stored);
    EXPECT_NE(TheBoard->GetLevelState().BoardConfigurations(), stored.BoardConfigurations());
}

TEST_F(SaveBoardTest, TimeAndMovesDropsStoreNothingAndOnlyMarkTheLevel) {
    for (Mode mode : {Mode::Time, Mode::Moves}) {
        SCOPED_TRACE(static_cast<int>(mode));
        BuildLevelBoard();
        LevelManager::Mode = mode;
        // Cleared first, so that the true value checked below can come only from this drop.
        Varnet::UserInterface::UIManager::LevelNonDefaultState = false;
        const PlayerData before = OnDisk();
        Drop();
        Frames(2);
        EXPECT_TRUE(Varnet::UserInterface::UIManager::LevelNonDefaultState);
        EXPECT_TRUE(Game->Data.LevelStates().empty());
        EXPECT_EQ(OnDisk(), before);
        EXPECT_EQ(Saver->LoadLevelState(1), nullptr);
    }
}

TEST_F(SaveBoardTest, CompletionUnlocksThenRemovesTheState) {
    BuildLevelBoard();
    Manager->CurrentLevel = 0;
    Drop();
    ASSERT_EQ(Game->Data.LevelStates().size(), 1u);
    LevelManager::LevelComplete.Raise(1);
    EXPECT_EQ(Game->Data.LevelsUnlocked, 2);
    EXPECT_TRUE(Game->Data.LevelStates().empty());
    EXPECT_EQ(Saver->LoadLevelState(1), nullptr);
    const PlayerData disk = OnDisk();
    EXPECT_EQ(disk.LevelsUnlocked, 2);
    EXPECT_TRUE(disk.LevelStates().empty());
}

// The opened level is written before the board is dropped: a run that ends between the two
// saves (here the second write fails like a full disk) keeps the unlock and the board, never
// a dropped board on a level that is still locked.
TEST_F(SaveBoardTest, ACompletionWritesTheUnlockBeforeItDropsTheBoard) {
    BuildLevelBoard();
    Manager->CurrentLevel = 0;
    Drop();
    ASSERT_EQ(OnDisk().LevelStates().size(), 1u);
    int writes = 0;
    // The hook returns true to make a write fail. Only the save file counts: its first write
    // leaves writes at 1 and goes through, the second makes it 2 and fails. The file is then as
    // the first write made it, with the new unlock and the board still in it.
    Engine::Files::SetWriteFaultForTesting([&](const std::string& path, std::size_t written) {
        if (!path.ends_with("MySaveData.dat")) return false;
        if (written <= Engine::Files::WriteChunkSize) ++writes; // the first chunk of a new write
        return writes > 1;
    });
    LevelManager::LevelComplete.Raise(1);
    // The hook holds a reference to the local writes, so it must be gone before this test returns.
    Engine::Files::SetWriteFaultForTesting(nullptr);
    EXPECT_EQ(writes, 2);
    const PlayerData disk = OnDisk();
    EXPECT_EQ(disk.LevelsUnlocked, 2);
    EXPECT_EQ(disk.LevelStates().size(), 1u);
}

TEST_F(SaveBoardTest, ResetRemovesTheStateOnlyInRelax) {
    BuildLevelBoard();
    Manager->CurrentLevel = 0;
    Drop();
    LevelManager::Mode = Mode::Time;
    LevelManager::LevelReset.Raise(1);
    EXPECT_EQ(Game->Data.LevelStates().size(), 1u);
    LevelManager::Mode = Mode::Relax;
    LevelManager::LevelReset.Raise(2); // same key
    EXPECT_TRUE(Game->Data.LevelStates().empty());
    EXPECT_TRUE(OnDisk().LevelStates().empty());
}

// The counter goes up by one when the completed level is in the pack and not below the counter.
// Counter 2 with level 4 gives 3, not 5; counter 4 with level 2 stays 4; level 5 is not in the
// pack, so counter 1 stays 1. Completing the last level gives 5, one past the pack.
TEST_F(SaveBoardTest, ACompletionOpensAtMostTheNextLevel) {
    struct Case {
        Mode Played;
        int Counter;
        int Completed;
        int Expected;
    };
    // Four levels in the pack.
    const std::vector<Case> cases{
        {Mode::Relax, 3, 3, 4}, {Mode::Relax, 4, 2, 4}, {Mode::Relax, 4, 4, 5}, {Mode::Relax, 5, 4, 5},
        {Mode::Relax, 2, 4, 3}, {Mode::Relax, 1, 5, 1}, {Mode::Time, 1, 1, 2},  {Mode::Time, 2, 1, 2},
        {Mode::Moves, 4, 4, 5}, {Mode::Moves, 3, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Played)) + ": " + std::to_string(c.Counter) +
                     " then " + std::to_string(c.Completed));
        LevelManager::Mode = c.Played;
        PlayerData& data = Game->Data;
        data = PlayerData();
        int& counter = c.Played == Mode::Relax  ? data.LevelsUnlocked
                       : c.Played == Mode::Time ? data.LevelsUnlockedChallenge
                                                : data.LevelsUnlockedMoves;
        counter = c.Counter;
        const int others =
            data.LevelsUnlocked + data.LevelsUnlockedChallenge + data.LevelsUnlockedMoves - c.Counter;
        Saver->SaveLevel(c.Completed);
        EXPECT_EQ(counter, c.Expected);
        EXPECT_EQ(data.LevelsUnlocked + data.LevelsUnlockedChallenge + data.LevelsUnlockedMoves - counter,
                  others);
        EXPECT_EQ(OnDisk(), data);
    }
    // Completing 2 after 3 in one run.
    LevelManager::Mode = Mode::Relax;
    Game->Data.LevelsUnlocked = 3;
    // Level 3 raises the counter to 4; level 2 must not then set it back to 3.
    Saver->SaveLevel(3);
    Saver->SaveLevel(2);
    EXPECT_EQ(Game->Data.LevelsUnlocked, 4);
}

TEST_F(SaveBoardTest, TestingOpensEveryLevelOfEveryMode) {
    Saver->Test();
    EXPECT_EQ(Game->Data.LevelsUnlocked, 1);
    Varnet::Utils::Persistent::GameData()->Testing = true;
    Saver->Test();
    Varnet::Utils::Persistent::GameData()->Testing = false;
    EXPECT_EQ(Game->Data.LevelsUnlocked, 4);
    EXPECT_EQ(Game->Data.LevelsUnlockedChallenge, 4);
    EXPECT_EQ(Game->Data.LevelsUnlockedMoves, 4);
}

TEST_F(SaveBoardTest, TestingOpensEveryLevelAlsoWhenTheCatalogueComesAfterTheSaveComponent) {
    Game->Save(); // the relaunch reads the test pack from the file
    Varnet::Utils::Persistent::GameData()->Testing = true;
    // The save component and the saver are created before the level manager, so no levels exist
    // yet when they are added. The flag stays on until a frame has run, because the counters can
    // be filled only once the manager is there.
    Rt->LoadScene("Game order", [] {
        Engine::GameObject* game = Engine::GameObject::Create("Game");
        game->AddComponent<Varnet::Save::Game>();
        game->AddComponent<Varnet::Gameplay::ProgressSaver>();
        Engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    });
    Frames(1);
    Varnet::Save::Game* game = Varnet::Utils::Persistent::Game();
    Varnet::Utils::Persistent::GameData()->Testing = false;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Data.LevelsUnlocked, 4);
    EXPECT_EQ(game->Data.LevelsUnlockedMoves, 4);
}

// A 3 x 4 board has holders and pieces 0 to 11, and -1 means no neighbour. An entry gives holder,
// piece, sprite order, fixed, placed and the group, in the order up, right, down, left. In the
// fitting case piece 4 lies on holder 5 and its neighbour below is 7, one row of three further on.
TEST_F(SaveBoardTest, AStoredBoardThatDoesNotFitItsLevelIsDroppedNotResumed) {
    const GroupConfiguration none;
    struct Case {
        const char* Name;
        std::vector<BoardConfiguration> Entries;
        bool Fits;
    };
    // Besides the ranges, a holder and a piece may each appear only once, and a fixed piece must
    // lie on the holder of its own number.
    const std::vector<Case> cases{
        {"fits",
         {{0, 0, 60, true, true, none}, {5, 4, 61, false, false, GroupConfiguration(-1, -1, 7, -1)}},
         true},
        {"holder off the board", {{12, 4, 60, false, false, none}}, false},
        {"negative holder", {{-1, 4, 60, false, false, none}}, false},
        {"piece off the board", {{3, 99, 60, false, false, none}}, false},
        {"piece twice", {{3, 4, 60, false, false, none}, {5, 4, 60, false, false, none}}, false},
        {"two pieces in one cell", {{3, 4, 60, false, false, none}, {3, 5, 60, false, false, none}}, false},
        {"neighbour off the board", {{3, 4, 60, false, false, GroupConfiguration(-1, 12, -1, -1)}}, false},
        {"neighbour below -1", {{3, 4, 60, false, false, GroupConfiguration(-2, -1, -1, -1)}}, false},
        {"two fixed pieces swapped", {{4, 5, 60, true, true, none}, {5, 4, 61, true, true, none}}, false},
        {"a fixed piece away from home",
         {{0, 0, 60, true, true, none}, {7, 3, 61, true, false, none}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LevelState state;
        state.Key = SharedKey;
        state.SetBoardConfigurations(c.Entries);
        Game->Data.SetLevelStates({state});
        Logs.clear();
        // Loading is where the check happens: a state that does not fit is taken out of the record
        // and logged, and the caller gets null.
        LevelState* loaded = Saver->LoadLevelState(1);
        if (c.Fits) {
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(*loaded, state);
        } else {
            EXPECT_EQ(loaded, nullptr);
            EXPECT_TRUE(Game->Data.LevelStates().empty());
            EXPECT_TRUE(Logged("does not fit level 1"));
        }
    }
}

// The file decodes without trouble, so the record loads with its bad board in it. The board is
// refused only when LoadLevelState asks for it, where it is held against its level. The unlock
// count of 3 is kept and no damaged copy is set aside.
TEST_F(SaveBoardTest, ABadBoardInTheFileLeavesTheRestOfTheRecordInUse) {
    // Written by hand: a piece index far off the 3 x 4 board.
    const std::string json =
        std::string(R"({"LevelsUnlocked":3,"LevelsPack":"T","_LevelStates":[{"Key":")") + SharedKey +
        R"(","LastSortingOrder":70,"_BoardConfigurations":[{"HolderID":1,"PieceID":4000,)"
        R"("PieceSpriteOrder":60,"Fixed":false,"Placed":false,"GroupConfiguration":)"
        R"({"UpNeighbourID":-1,"RightNeighbourID":-1,"DownNeighbourID":-1,"LeftNeighbourID":-1}}]}]})";
    const std::vector<std::uint8_t> bytes = Varnet::Save::RecordStream::Wrap(json);
    ASSERT_TRUE(Engine::Files::WriteAtomic(Data / "MySaveData.dat", std::string(bytes.begin(), bytes.end())));
    Rt->LoadScene("Relaunch", [] {
        Engine::GameObject* game = Engine::GameObject::Create("Game");
        game->AddComponent<Varnet::Save::Game>();
        game->AddComponent<Varnet::Gameplay::ProgressSaver>();
        Engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    });
    Varnet::Save::Game* game = Varnet::Utils::Persistent::Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Data.LevelsUnlocked, 3);
    ASSERT_EQ(game->Data.LevelStates().size(), 1u);
    EXPECT_EQ(Engine::FindObjectOfType<Varnet::Gameplay::ProgressSaver>()->LoadLevelState(1), nullptr);
    EXPECT_TRUE(game->Data.LevelStates().empty());
    EXPECT_EQ(Data.Entries(), std::vector<std::string>{"MySaveData.dat"}); // the file itself was fine
}

TEST_F(SaveBoardTest, ANewBoardOfTheLevelResumesTheStoredState) {
    BuildLevelBoard();
    Manager->CurrentLevel = 0;
    Drop();
    const LevelState stored = Game->Data.LevelStates()[0];
    // The old board is removed before the new one is built, so the matching layout at the end can
    // only have come from the stored state.
    TheBoard->gameObject()->SetActive(false);
    Engine::Object::DestroyImmediate(TheBoard->gameObject());

    BuildTray();
    ASSERT_NE(Build(4, 3, {0, 2, 9, 11}), nullptr);
    Saver->LevelStart(2);
    TheBoard->Initialize(*Manager->Levels()[1]); // the level sharing the key
    Frames(30);
    EXPECT_EQ(H(5)->Piece.Get(), P(4));
    EXPECT_EQ(TheBoard->GetLevelState().BoardConfigurations(), stored.BoardConfigurations());
}

} // namespace
