#include "save/PlayerData.h"

#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "save/Local.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using Varnet::Save::BoardConfiguration;
using Varnet::Save::GroupConfiguration;
using Varnet::Save::LBPlayerEntry;
using Varnet::Save::LevelState;
using Varnet::Save::Local;
using Varnet::Save::PlayerData;

namespace {

// The save text is written without building the JSON document; it must stay the very bytes the
// document's dump gives, or old and new saves of the same record would differ.
class PlayerDataTextTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Clock::SetFixed(Engine::DateTime{2024, 3, 17, 13, 45, 30}); }
    void TearDown() override { Engine::Clock::Reset(); }
};

std::string Reference(const PlayerData& data) {
    return data.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

LevelState State(const std::string& key, int boards) {
    LevelState state;
    state.Key = key;
    state.LastSortingOrder = 60 + boards;
    for (int i = 0; i < boards; ++i)
        state.BoardConfigurations().emplace_back(i, boards - 1 - i, 60 + i, i == 0, i % 2 == 1,
                                                 GroupConfiguration(i - 1, i + 1, -1, INT_MIN));
    return state;
}

// Every field away from its default, each slot array filled end to end.
PlayerData Full() {
    PlayerData d;
    d.LevelsPack = "B";
    d.CurrentTheme = "theme3";
    d.LastPlayedMode = "Moves";
    d.LevelsUnlocked = INT_MAX;
    d.LevelsUnlockedChallenge = 17;
    d.LevelsUnlockedMoves = -9;
    for (std::size_t i = 0; i < PlayerData::LevelSlots; ++i) {
        d.ChallengeModeStars[i] = static_cast<int>(i % 4);
        d.MovesModeStars[i] = static_cast<int>(i) - 200;
        d.RelaxLevelsHintUnlocked[i] = i % 2 == 0;
        d.TimeLevelsHintUnlocked[i] = i % 3 == 0;
        d.MovesLevelsHintUnlocked[i] = true;
    }
    d.LBPlayers = std::vector<LBPlayerEntry>{{7, "Aiko", "JP", 31}, {0, "You", "", 12}};
    d.GroupingEnabled = true;
    d.TimeModeUnlocked = true;
    d.MovesModeUnlocked = true;
    d.PlayedTimeLevel = true;
    d.PlayedMovesLevel = true;
    d.GameSoundsEnabled = false;
    d.StartTimer = false;
    d.LBSetupWeek = 11;
    d.LBSetupDay = 16;
    d.LBPlayerStars = 12;
    d.LBPlayerRank = 2;
    d.LBWasPlayerInTop3 = true;
    d.PowerUpHint = 4;
    d.PowerUpTime = 0;
    d.PowerUpMoves = 3;
    d.ChestNumber = 5;
    d.CurrentStars = 77;
    d.MissionID = 6;
    d.MissionCompletedID = 5;
    d.MissionCompleted = "said \"yes\""; // a quote unescaped would make the file unreadable
    d.MissionLevels = 2;
    d.MissionStars = 8;
    d.MissionPowerups = 1;
    d.MissionTime = 1234.5678f;
    d.MissionActivitationTime = 0;
    d.GameClosingDate = 31;
    d.GameClosingTime = 86399;
    d.LevelStates().push_back(State("4x5_0,3,16,19_Lavender Apricot", 20));
    d.LevelStates().push_back(State("10x14_0,9_Pattern 1", 140));
    d.LevelStates().push_back(State("3x3__Empty", 0));
    return d;
}

struct TextCase {
    const char* Name;
    std::function<void(PlayerData&)> Change;
};

const TextCase TextCases[] = {
    {"Default", [](PlayerData&) {}},
    {"FullyPopulated", [](PlayerData& d) { d = Full(); }},
    {"EmptyStrings",
     [](PlayerData& d) {
         d.LevelsPack.clear();
         d.CurrentTheme.clear();
         d.LastPlayedMode.clear();
         d.MissionCompleted = "";
         d.LevelStates().push_back(State("", 1));
     }},
    {"EmptyLeaderboard", [](PlayerData& d) { d.LBPlayers = std::vector<LBPlayerEntry>{}; }},
    // Characters the library escapes, UTF-8 it keeps, and broken UTF-8 it repairs.
    {"StringsNeedingEscapes",
     [](PlayerData& d) {
         d.LevelsPack = "quote \" backslash \\ slash /";
         d.CurrentTheme = std::string("tab\tnew\nline\x01\x1f nul") + '\0' + "end";
         d.LastPlayedMode = "del \x7f";
         d.MissionCompleted = "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\xa8";
         d.LBPlayers = std::vector<LBPlayerEntry>{{1, "broken \xff\xfe name", "\xc3", 3}};
         d.LevelStates().push_back(State("4x5_\"0\"_\xc3\xa9\xff", 2));
     }},
    // A quote or a backslash alone, with nothing else in the text that needs the library.
    {"OnlyAQuoteToEscape",
     [](PlayerData& d) {
         d.LevelsPack = "say \"B\"";
         d.LevelStates().push_back(State("4x5_\"0\"_Dawn", 1));
     }},
    {"OnlyABackslashToEscape", [](PlayerData& d) { d.CurrentTheme = "theme\\3"; }},
    {"FloatsWithoutShortForm",
     [](PlayerData& d) {
         d.MissionTime = 0.1f;
         d.LevelStates().push_back(State("a", 1));
     }},
    {"TinyNegativeFloat", [](PlayerData& d) { d.MissionTime = -1.0e-7f; }},
    {"WholeFloat", [](PlayerData& d) { d.MissionTime = 0.0f; }},
    {"HugeFloat", [](PlayerData& d) { d.MissionTime = 3.0e38f; }},
    // Every number of a board entry at its longest: the entries are written into room reserved
    // for exactly this.
    {"LongestBoardEntries",
     [](PlayerData& d) {
         LevelState state;
         state.Key = "10x14_0,9_Longest";
         state.LastSortingOrder = INT_MIN;
         for (int i = 0; i < 140; ++i)
             state.BoardConfigurations().emplace_back(INT_MIN, INT_MIN, INT_MIN, false, false,
                                                      GroupConfiguration(INT_MIN, INT_MIN, INT_MIN, INT_MIN));
         d.LevelStates().push_back(state);
     }},
    {"IntegerExtremes",
     [](PlayerData& d) {
         d.LevelsUnlocked = INT_MIN;
         d.GameClosingTime = INT_MAX;
         d.ChallengeModeStars[0] = INT_MIN;
         d.MovesModeStars[399] = INT_MAX;
     }},
};

TEST_F(PlayerDataTextTest, TextIsTheDocumentsDump) {
    for (const TextCase& c : TextCases) {
        SCOPED_TRACE(c.Name);
        PlayerData data;
        c.Change(data);
        EXPECT_EQ(data.ToJsonText(), Reference(data));
    }
}

// The text must also read back to the same record, so nothing is lost on the way to the file.
TEST_F(PlayerDataTextTest, FullRecordReadsBackEqual) {
    const PlayerData original = Full();
    PlayerData read;
    std::string error;
    ASSERT_TRUE(PlayerData::FromJsonText(original.ToJsonText(), read, error)) << error;
    EXPECT_EQ(read, original);
}

// A stored board's text is kept from the last save; every way play or a part of the game can
// change a stored board must still reach the next save.
const TextCase BoardChanges[] = {
    {"PieceMovedThroughAReferenceHeldAcrossSaves",
     [](PlayerData& d) {
         std::swap(d.LevelStates()[1].BoardConfigurations()[3].PieceID,
                   d.LevelStates()[1].BoardConfigurations()[4].PieceID);
     }},
    {"SpriteOrder",
     [](PlayerData& d) { d.LevelStates()[1].BoardConfigurations()[139].PieceSpriteOrder += 10; }},
    {"Placed", [](PlayerData& d) { d.LevelStates()[0].BoardConfigurations()[0].Placed ^= true; }},
    {"Fixed", [](PlayerData& d) { d.LevelStates()[0].BoardConfigurations()[5].Fixed ^= true; }},
    {"GroupedNeighbour",
     [](PlayerData& d) {
         d.LevelStates()[1].BoardConfigurations()[70].GroupConfiguration.DownNeighbourID = 80;
     }},
    {"Key", [](PlayerData& d) { d.LevelStates()[0].Key += " Dusk"; }},
    {"LastSortingOrder", [](PlayerData& d) { d.LevelStates()[2].LastSortingOrder = 250; }},
    {"BoardAdded", [](PlayerData& d) { d.LevelStates()[2].BoardConfigurations().emplace_back(); }},
    {"BoardRemoved", [](PlayerData& d) { d.LevelStates()[1].BoardConfigurations().pop_back(); }},
    {"StateReplaced",
     [](PlayerData& d) { d.LevelStates()[0] = State("4x5_0,3,16,19_Lavender Apricot", 19); }},
    {"StateRemoved", [](PlayerData& d) { d.LevelStates().erase(d.LevelStates().begin()); }},
    {"StateAdded", [](PlayerData& d) { d.LevelStates().push_back(State("5x7_0_Sea", 35)); }},
};

TEST_F(PlayerDataTextTest, AChangedStoredBoardIsWrittenWithItsNewContent) {
    for (const TextCase& c : BoardChanges) {
        SCOPED_TRACE(c.Name);
        PlayerData data = Full();
        const std::string before = data.ToJsonText();
        c.Change(data);
        const std::string after = data.ToJsonText();
        EXPECT_NE(after, before);
        EXPECT_EQ(after, Reference(data));
        // And the text kept from that save follows the next change back.
        data.LevelStates().back().BoardConfigurations().emplace_back();
        EXPECT_EQ(data.ToJsonText(), Reference(data));
    }
}

// The same through the file: saved after each change, every stored board reads back as it is.
TEST_F(PlayerDataTextTest, EachSaveOnDiskHoldsEveryBoardAsItIsNow) {
    EngineTests::TempFolder folder{"board-text"};
    const std::string before = Engine::Application::PersistentDataPath();
    Engine::Application::SetPersistentDataPath(folder.Path());
    PlayerData data = Full();
    ASSERT_TRUE(Local::SaveData(data));
    for (const TextCase& c : BoardChanges) {
        SCOPED_TRACE(c.Name);
        c.Change(data);
        ASSERT_TRUE(Local::SaveData(data));
        PlayerData back;
        ASSERT_EQ(Local::LoadGame(back), Local::LoadResult::Loaded);
        EXPECT_EQ(back.LevelStates(), data.LevelStates());
    }
    Engine::Application::SetPersistentDataPath(before);
}

// A copy carries no kept text of its own, yet writes what the original writes.
TEST_F(PlayerDataTextTest, ACopyOfASavedRecordWritesTheSameText) {
    const PlayerData original = Full();
    const std::string text = original.ToJsonText();
    PlayerData copy = original;
    EXPECT_EQ(copy.ToJsonText(), text);
    copy.LevelStates()[1].BoardConfigurations()[0].HolderID = 77;
    EXPECT_EQ(original.ToJsonText(), text);
    EXPECT_EQ(copy.ToJsonText(), Reference(copy));
}

} // namespace
