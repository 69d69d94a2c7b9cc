/*
 * Tests the player's record: its defaults, its JSON field names, and how it survives being written
 * and read back. Most tests build a record or a piece of JSON text, pass it through FromJsonText
 * or ToJson, and compare the result with what was expected. Reading has two outcomes to tell
 * apart: text that is no JSON object fails as a whole, while a single unreadable field is repaired
 * and noted and the rest loads. The last tests cover the copying setters and the order of
 * constructor arguments. The fixture fixes the clock, because a new record takes some of its
 * defaults from it.
 */
#include "save/PlayerData.h"

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

using Varnet::Save::BoardConfiguration;
using Varnet::Save::GroupConfiguration;
using Varnet::Save::LBPlayerEntry;
using Varnet::Save::LevelState;
using Varnet::Save::PlayerData;
namespace RecordJson = Varnet::Save::RecordJson;

namespace {

// Every record is made on a fixed local clock, so the three clock fields are known.
class PlayerDataTest : public ::testing::Test {
protected:
    // Must run before a record is constructed, since the constructor reads the clock. Two records
    // compared for equality would otherwise differ if a second passed between them.
    void SetUp() override { Engine::Clock::SetFixed(Now); }
    void TearDown() override { Engine::Clock::Reset(); }

    static constexpr Engine::DateTime Now{2024, 3, 17, 13, 45, 30};
    // Seconds since midnight: 46800 + 2700 + 30 = 49530.
    static constexpr int NowTimeOfDay = 13 * 3600 + 45 * 60 + 30;
};

// A record with every field away from its default, boards and leaderboard included.
PlayerData Played() {
    PlayerData d;
    d.LevelsPack = "B";
    d.CurrentTheme = "theme3";
    d.LastPlayedMode = "Moves";
    d.LevelsUnlocked = 42;
    d.LevelsUnlockedChallenge = 17;
    d.LevelsUnlockedMoves = 9;
    d.ChallengeModeStars[0] = 3;
    d.ChallengeModeStars[399] = 2;
    d.MovesModeStars[5] = 1;
    d.RelaxLevelsHintUnlocked[0] = true;
    d.TimeLevelsHintUnlocked[399] = true;
    d.MovesLevelsHintUnlocked[200] = true;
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
    // Zero is the changed value here, because a new record starts with 1; the same goes for
    // MissionID below.
    d.PowerUpTime = 0;
    d.PowerUpMoves = 7;
    d.ChestNumber = 3;
    d.CurrentStars = 14;
    d.MissionID = 0;
    d.MissionCompletedID = 5;
    d.MissionCompleted = "yes";
    d.MissionLevels = 2;
    d.MissionStars = 6;
    d.MissionPowerups = 1;
    // A float cannot hold this number exactly, so the round trip gives an equal record only if the
    // text carries enough digits.
    d.MissionTime = 1234.5678f;
    d.MissionActivitationTime = 100;
    d.GameClosingDate = 28;
    // The last second of a day, 24 * 3600 - 1.
    d.GameClosingTime = 86399;

    LevelState state;
    state.Key = "5x7_0,4,30,34_Dawn Mist"; // spaces inside a string stay
    state.LastSortingOrder = 130;
    // The first board has no neighbours, the second has 2 on its right and 6 below, so both linked
    // and unlinked entries pass through the JSON.
    state.SetBoardConfigurations(
        {BoardConfiguration(0, 3, 60, true, true, GroupConfiguration()),
         BoardConfiguration(1, 0, 70, false, true, GroupConfiguration(-1, 2, 6, -1))});
    // A stored level without boards must come back as one with an empty list, not disappear.
    LevelState empty;
    empty.Key = "4x4__Sea";
    d.SetLevelStates({state, empty});
    return d;
}

// True when the text has no whitespace except inside string literals.
bool CompactOutsideStrings(const std::string& text) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that the quote in \" does not end the string.
            // Without this, a space after an escaped quote would count as whitespace between
            // tokens.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            // The cast is needed because std::isspace is undefined for negative values, which a
            // plain char may hold.
            return false;
        }
    }
    return true;
}

} // namespace

TEST_F(PlayerDataTest, ANewRecordHasEveryDefault) {
    struct Case {
        const char* Field;
        // Wraps the field in a JSON value so that strings, numbers and flags fit one table. The
        // optional fields are read as has_value(), so false means that nothing is set.
        std::function<nlohmann::json(const PlayerData&)> Read;
        // The library compares numbers by value across its integer and float kinds, so an unsigned
        // list size of 0 equals the plain 0 given here.
        nlohmann::json Expected;
    };
    const Case cases[] = {
        {"LevelsPack", [](const PlayerData& d) { return nlohmann::json(d.LevelsPack); }, "A"},
        {"CurrentTheme", [](const PlayerData& d) { return nlohmann::json(d.CurrentTheme); }, "theme1"},
        {"LastPlayedMode", [](const PlayerData& d) { return nlohmann::json(d.LastPlayedMode); }, ""},
        {"LevelsUnlocked", [](const PlayerData& d) { return nlohmann::json(d.LevelsUnlocked); }, 1},
        {"LevelsUnlockedChallenge",
         [](const PlayerData& d) { return nlohmann::json(d.LevelsUnlockedChallenge); }, 1},
        {"LevelsUnlockedMoves", [](const PlayerData& d) { return nlohmann::json(d.LevelsUnlockedMoves); }, 1},
        {"LBPlayers", [](const PlayerData& d) { return nlohmann::json(d.LBPlayers.has_value()); }, false},
        {"GroupingEnabled", [](const PlayerData& d) { return nlohmann::json(d.GroupingEnabled); }, false},
        {"TimeModeUnlocked", [](const PlayerData& d) { return nlohmann::json(d.TimeModeUnlocked); }, false},
        {"MovesModeUnlocked", [](const PlayerData& d) { return nlohmann::json(d.MovesModeUnlocked); }, false},
        {"PlayedTimeLevel", [](const PlayerData& d) { return nlohmann::json(d.PlayedTimeLevel); }, false},
        {"PlayedMovesLevel", [](const PlayerData& d) { return nlohmann::json(d.PlayedMovesLevel); }, false},
        {"GameSoundsEnabled", [](const PlayerData& d) { return nlohmann::json(d.GameSoundsEnabled); }, true},
        {"StartTimer", [](const PlayerData& d) { return nlohmann::json(d.StartTimer); }, true},
        {"LBSetupWeek", [](const PlayerData& d) { return nlohmann::json(d.LBSetupWeek); }, 0},
        {"LBSetupDay", [](const PlayerData& d) { return nlohmann::json(d.LBSetupDay); }, 0},
        {"LBPlayerStars", [](const PlayerData& d) { return nlohmann::json(d.LBPlayerStars); }, 0},
        {"LBPlayerRank", [](const PlayerData& d) { return nlohmann::json(d.LBPlayerRank); }, 0},
        {"LBWasPlayerInTop3", [](const PlayerData& d) { return nlohmann::json(d.LBWasPlayerInTop3); }, false},
        {"PowerUpHint", [](const PlayerData& d) { return nlohmann::json(d.PowerUpHint); }, 1},
        {"PowerUpTime", [](const PlayerData& d) { return nlohmann::json(d.PowerUpTime); }, 1},
        {"PowerUpMoves", [](const PlayerData& d) { return nlohmann::json(d.PowerUpMoves); }, 1},
        {"ChestNumber", [](const PlayerData& d) { return nlohmann::json(d.ChestNumber); }, 1},
        {"CurrentStars", [](const PlayerData& d) { return nlohmann::json(d.CurrentStars); }, 0},
        {"MissionID", [](const PlayerData& d) { return nlohmann::json(d.MissionID); }, 1},
        {"MissionCompletedID", [](const PlayerData& d) { return nlohmann::json(d.MissionCompletedID); }, 0},
        {"MissionCompleted",
         [](const PlayerData& d) { return nlohmann::json(d.MissionCompleted.has_value()); }, false},
        {"MissionLevels", [](const PlayerData& d) { return nlohmann::json(d.MissionLevels); }, 0},
        {"MissionStars", [](const PlayerData& d) { return nlohmann::json(d.MissionStars); }, 0},
        {"MissionPowerups", [](const PlayerData& d) { return nlohmann::json(d.MissionPowerups); }, 0},
        {"MissionTime", [](const PlayerData& d) { return nlohmann::json(d.MissionTime); }, 86400.0},
        {"MissionActivitationTime",
         [](const PlayerData& d) { return nlohmann::json(d.MissionActivitationTime); }, NowTimeOfDay},
        {"GameClosingDate", [](const PlayerData& d) { return nlohmann::json(d.GameClosingDate); }, 17},
        {"GameClosingTime", [](const PlayerData& d) { return nlohmann::json(d.GameClosingTime); },
         NowTimeOfDay},
        {"LevelStates", [](const PlayerData& d) { return nlohmann::json(d.LevelStates().size()); }, 0},
    };
    // Built inside the test, after SetUp has fixed the clock, so the fields taken from the clock
    // are 17 for the day and 49530 for the time.
    const PlayerData fresh;
    for (const Case& c : cases)
        EXPECT_EQ(c.Read(fresh), c.Expected) << c.Field;
}

TEST_F(PlayerDataTest, TheFiveLevelArraysHaveOneZeroSlotPerLevelAndNoMore) {
    const PlayerData d;
    EXPECT_EQ(PlayerData::LevelSlots, 400u) << "a pack holds at most 400 levels; level 401 has no slot";
    // Looping over pointers checks the record's own arrays rather than copies of them.
    for (const auto* stars : {&d.ChallengeModeStars, &d.MovesModeStars}) {
        EXPECT_EQ(stars->size(), 400u);
        for (int s : *stars)
            EXPECT_EQ(s, 0);
    }
    for (const auto* hints :
         {&d.RelaxLevelsHintUnlocked, &d.TimeLevelsHintUnlocked, &d.MovesLevelsHintUnlocked}) {
        EXPECT_EQ(hints->size(), 400u);
        for (bool h : *hints)
            EXPECT_FALSE(h);
    }
    // The JSON also carries all 400 slots when they hold nothing but defaults; arrays are not cut
    // short after the last used level.
    const nlohmann::json json = d.ToJson();
    for (const char* key : {"ChallengeModeStars", "MovesModeStars", "RelaxLevelsHintUnlocked",
                            "TimeLevelsHintUnlocked", "MovesLevelsHintUnlocked"})
        EXPECT_EQ(json.at(key).size(), 400u) << key;
}

TEST_F(PlayerDataTest, JsonUsesExactlyTheStoredFieldNames) {
    // Compared as whole sets, so a missing, renamed or additional key fails alike. The order of
    // keys is not checked. Renaming a key would make records stored under the old name load with
    // that field's default, as unknown keys are ignored.
    const std::set<std::string> record = {"LevelsPack",
                                          "CurrentTheme",
                                          "LastPlayedMode",
                                          "LevelsUnlocked",
                                          "LevelsUnlockedChallenge",
                                          "LevelsUnlockedMoves",
                                          "ChallengeModeStars",
                                          "MovesModeStars",
                                          "RelaxLevelsHintUnlocked",
                                          "TimeLevelsHintUnlocked",
                                          "MovesLevelsHintUnlocked",
                                          "LBPlayers",
                                          "GroupingEnabled",
                                          "TimeModeUnlocked",
                                          "MovesModeUnlocked",
                                          "PlayedTimeLevel",
                                          "PlayedMovesLevel",
                                          "GameSoundsEnabled",
                                          "StartTimer",
                                          "LBSetupWeek",
                                          "LBSetupDay",
                                          "LBPlayerStars",
                                          "LBPlayerRank",
                                          "LBWasPlayerInTop3",
                                          "PowerUpHint",
                                          "PowerUpTime",
                                          "PowerUpMoves",
                                          "ChestNumber",
                                          "CurrentStars",
                                          "MissionID",
                                          "MissionCompletedID",
                                          "MissionCompleted",
                                          "MissionLevels",
                                          "MissionStars",
                                          "MissionPowerups",
                                          "MissionTime",
                                          "MissionActivitationTime",
                                          "GameClosingDate",
                                          "GameClosingTime",
                                          "_LevelStates"};
    const std::set<std::string> levelState = {"Key", "LastSortingOrder", "_BoardConfigurations"};
    const std::set<std::string> board = {"HolderID", "PieceID", "PieceSpriteOrder",
                                         "Fixed",    "Placed",  "GroupConfiguration"};
    const std::set<std::string> group = {"UpNeighbourID", "RightNeighbourID", "DownNeighbourID",
                                         "LeftNeighbourID"};
    const std::set<std::string> entry = {"ID", "Name", "Country", "Stars"};

    // Collects the keys of one object only; nested objects need a call of their own, which is why
    // each level is checked separately below.
    auto keys = [](const nlohmann::json& object) {
        std::set<std::string> out;
        for (const auto& item : object.items())
            out.insert(item.key());
        return out;
    };
    // A new record would not do: its leaderboard is null and its level list empty, so there would
    // be no first element to look into. The const operator[] used below does not check that the
    // element exists.
    const nlohmann::json json = Played().ToJson();
    EXPECT_EQ(keys(json), record);
    EXPECT_EQ(keys(json["_LevelStates"][0]), levelState);
    EXPECT_EQ(keys(json["_LevelStates"][0]["_BoardConfigurations"][0]), board);
    EXPECT_EQ(keys(json["_LevelStates"][0]["_BoardConfigurations"][0]["GroupConfiguration"]), group);
    EXPECT_EQ(keys(json["LBPlayers"][0]), entry);
}

TEST_F(PlayerDataTest, NullStringAndNullLeaderboardAreStoredAsNull) {
    // The keys must be present even when there is no value, since at() throws for a missing key.
    // An absent optional becomes null, while an empty level list stays an empty array.
    const nlohmann::json json = PlayerData().ToJson();
    EXPECT_TRUE(json.at("MissionCompleted").is_null());
    EXPECT_TRUE(json.at("LBPlayers").is_null());
    EXPECT_TRUE(json.at("_LevelStates").is_array());
}

TEST_F(PlayerDataTest, TextRoundTripGivesAnEqualRecord) {
    // Covers both ends: a record with nothing but defaults, with its nulls and empty lists, and
    // one with nested lists filled.
    for (const PlayerData& original : {PlayerData(), Played()}) {
        const std::string text = original.ToJsonText();
        EXPECT_TRUE(CompactOutsideStrings(text)) << text.substr(0, 200);
        PlayerData read;
        read.LevelsUnlocked = 999; // the read must replace, not merge
        std::string error;
        ASSERT_TRUE(PlayerData::FromJsonText(text, read, error)) << error;
        // For the new record this also proves that the 999 above went back to 1.
        EXPECT_EQ(read, original);
    }
}

TEST_F(PlayerDataTest, UnknownKeysAreIgnoredAtEveryLevel) {
    // Unknown keys stand in the record, a level state, a board, a neighbour group and a
    // leaderboard row, with arrays, objects, null, numbers and a string as values. Each has a
    // known key beside it, which must still be read.
    const char* text = R"({"LevelsUnlocked": 5, "FieldOfANewerVersion": [1, 2], "Theme": {"x": 1},
        "_LevelStates": [{"Key": "k", "Extra": null,
            "_BoardConfigurations": [{"HolderID": 2, "Rotation": 90,
                "GroupConfiguration": {"UpNeighbourID": 4, "Diagonal": 1}}]}],
        "LBPlayers": [{"ID": 3, "Avatar": "cat"}]})";
    PlayerData read;
    std::string error;
    ASSERT_TRUE(PlayerData::FromJsonText(text, read, error)) << error;
    EXPECT_EQ(read.LevelsUnlocked, 5);
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run when
    // it is empty.
    ASSERT_EQ(read.LevelStates().size(), 1u);
    ASSERT_EQ(read.LevelStates()[0].BoardConfigurations().size(), 1u);
    EXPECT_EQ(read.LevelStates()[0].BoardConfigurations()[0].HolderID, 2);
    EXPECT_EQ(read.LevelStates()[0].BoardConfigurations()[0].GroupConfiguration.UpNeighbourID, 4);
    ASSERT_TRUE(read.LBPlayers.has_value());
    EXPECT_EQ(read.LBPlayers->at(0).ID, 3);
}

TEST_F(PlayerDataTest, MissingKeysKeepTheirDefaultsAtEveryLevel) {
    PlayerData read;
    read.ChestNumber = 5; // reading starts from a fresh record, not from this one
    std::string error;
    ASSERT_TRUE(PlayerData::FromJsonText(
        R"({"PowerUpHint": 3, "_LevelStates": [{"Key": "k", "_BoardConfigurations": [{"PieceID": 8}]}]})",
        read, error))
        << error;

    // Built by hand from defaults plus the three given values. ChestNumber is therefore expected
    // to be 1 again, not 5, and the clock fields match only because the clock stands still.
    PlayerData expected;
    expected.PowerUpHint = 3;
    LevelState state;
    state.Key = "k"; // LastSortingOrder stays 60
    BoardConfiguration board;
    board.PieceID = 8; // no GroupConfiguration key: no neighbours
    state.SetBoardConfigurations({board});
    expected.SetLevelStates({state});
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.LevelStates()[0].LastSortingOrder, 60);
    EXPECT_EQ(read.LevelStates()[0].BoardConfigurations()[0].GroupConfiguration,
              GroupConfiguration(-1, -1, -1, -1));
}

TEST_F(PlayerDataTest, AFieldThatCannotBeReadKeepsItsDefaultAloneAndTheRestLoads) {
    // Puts one bad value at a time into an otherwise good record. The load must succeed, repair
    // just that spot and report it once.
    struct Case {
        const char* Field; // a value of the wrong kind or size under this key
        const char* Json;
        const char* Note; // the repair note starts with this path
        // Checks the repaired spot only; what must hold for the rest is the same in each case and
        // is checked in the loop.
        std::function<bool(const PlayerData&)> Repaired;
    };
    const PlayerData defaults;
    // The numbers are picked for their limits. 2.5 is not whole, 4294967296 is 2^32 and would wrap
    // to 0 in a 32-bit int, and 1e39 fits a double but exceeds the largest float, about 3.4e38. A
    // flag given as 1 is not taken for true, nor is a quoted "3" taken for a number.
    const std::vector<Case> cases{
        {"LevelsUnlockedMoves", R"("3")", "LevelsUnlockedMoves",
         [](const PlayerData& d) { return d.LevelsUnlockedMoves == 1; }},
        {"PowerUpHint", "2.5", "PowerUpHint", [](const PlayerData& d) { return d.PowerUpHint == 1; }},
        {"ChestNumber", "4294967296", "ChestNumber", [](const PlayerData& d) { return d.ChestNumber == 1; }},
        {"MissionTime", R"("soon")", "MissionTime",
         [](const PlayerData& d) { return d.MissionTime == PlayerData::DefaultMissionTime; }},
        {"MissionTime", "1e39", "MissionTime",
         [](const PlayerData& d) { return d.MissionTime == PlayerData::DefaultMissionTime; }},
        {"MissionTime", "-1e39", "MissionTime",
         [](const PlayerData& d) { return d.MissionTime == PlayerData::DefaultMissionTime; }},
        {"GroupingEnabled", "1", "GroupingEnabled", [](const PlayerData& d) { return !d.GroupingEnabled; }},
        {"CurrentTheme", "7", "CurrentTheme", [](const PlayerData& d) { return d.CurrentTheme == "theme1"; }},
        {"MissionCompleted", "3", "MissionCompleted",
         [](const PlayerData& d) { return !d.MissionCompleted.has_value(); }},
        {"MovesModeStars", "5", "MovesModeStars",
         [](const PlayerData& d) { return d.MovesModeStars[0] == 0; }},
        // Only the bad slot keeps its default; its neighbours load.
        {"RelaxLevelsHintUnlocked", "[true, 0, true]", "RelaxLevelsHintUnlocked[1]",
         [](const PlayerData& d) {
             // Slot 1 held the number 0, which is not a flag. Slots 0 and 2 must keep their places
             // around it.
             return d.RelaxLevelsHintUnlocked[0] && !d.RelaxLevelsHintUnlocked[1] &&
                    d.RelaxLevelsHintUnlocked[2];
         }},
        {"LBPlayers", R"({"ID": 1})", "LBPlayers", [](const PlayerData& d) { return !d.LBPlayers; }},
        // A row that cannot be read is dropped; the others stay.
        {"LBPlayers", R"([{"ID": 1}, {"Name": 7}, {"ID": 3}])", "LBPlayers[1].Name",
         [](const PlayerData& d) {
             // Dropping the middle row moves ID 3 from index 2 to index 1, while the note still
             // names the row by its index in the stored list, LBPlayers[1].
             return d.LBPlayers && d.LBPlayers->size() == 2 && d.LBPlayers->at(1).ID == 3;
         }},
        {"_LevelStates", "{}", "_LevelStates", [](const PlayerData& d) { return d.LevelStates().empty(); }},
        // A stored board with any unreadable part is dropped alone: it could not be resumed safely.
        {"_LevelStates", R"([{"Key": 5}, {"Key": "kept"}])", "_LevelStates[0].Key",
         [](const PlayerData& d) { return d.LevelStates().size() == 1 && d.LevelStates()[0].Key == "kept"; }},
        {"_LevelStates", R"([{"Key": "a", "_BoardConfigurations": [{}, {"Fixed": "yes"}]}])",
         "_LevelStates[0]._BoardConfigurations[1].Fixed",
         [](const PlayerData& d) { return d.LevelStates().empty(); }},
        {"_LevelStates", R"([{"_BoardConfigurations": [{"GroupConfiguration": {"LeftNeighbourID": true}}]}])",
         "_LevelStates[0]._BoardConfigurations[0].GroupConfiguration.LeftNeighbourID",
         [](const PlayerData& d) { return d.LevelStates().empty(); }},
        {"_LevelStates", R"([{"_BoardConfigurations": [{"GroupConfiguration": []}]}])",
         "_LevelStates[0]._BoardConfigurations[0].GroupConfiguration",
         [](const PlayerData& d) { return d.LevelStates().empty(); }},
    };
    for (const Case& c : cases) {
        // Gives, for example, {"LevelsUnlocked": 7, "ChallengeModeStars": [3, 2], "PowerUpHint":
        // 2.5}. No case may use one of the first two keys, as they serve as the witnesses that the
        // rest loaded.
        const std::string text = std::string(R"({"LevelsUnlocked": 7, "ChallengeModeStars": [3, 2], )") +
                                 "\"" + c.Field + "\": " + c.Json + "}";
        SCOPED_TRACE(text);
        PlayerData record;
        std::string error;
        RecordJson::Repairs repairs;
        // A repair is not a failure: the call still returns true, and the notes are the only sign
        // that something was replaced.
        ASSERT_TRUE(PlayerData::FromJsonText(text, record, error, &repairs)) << error;
        EXPECT_TRUE(c.Repaired(record));
        // Everything else in the record loads as it stood.
        EXPECT_EQ(record.LevelsUnlocked, 7);
        EXPECT_EQ(record.ChallengeModeStars[0], 3);
        EXPECT_EQ(record.ChallengeModeStars[1], 2);
        // One bad value gives one note, even when a whole level state is dropped because of it.
        // ASSERT also guards the repairs[0] below.
        ASSERT_EQ(repairs.size(), 1u);
        // rfind with position 0 matches only at the start, so it works as a starts-with test. The
        // added colon makes the path match in full: "LBPlayers" alone would also fit
        // "LBPlayers[1].Name".
        EXPECT_EQ(repairs[0].rfind(std::string(c.Note) + ":", 0), 0u) << repairs[0];
    }
}

// Null is treated differently from a value of the wrong kind. A Key of 5 drops its level state
// with a note, but a null Key leaves an empty string, keeps the state and notes nothing.
TEST_F(PlayerDataTest, ANullStringLoadsAsTheFieldsDefaultWithoutARepair) {
    const char* text = R"({"LevelsPack": null, "CurrentTheme": null, "LastPlayedMode": null,
        "MissionCompleted": null, "LevelsUnlocked": 4,
        "LBPlayers": [{"ID": 2, "Name": null, "Country": null, "Stars": 5}],
        "_LevelStates": [{"Key": null, "LastSortingOrder": 70}]})";
    PlayerData record;
    // Set beforehand so that the check below shows it being cleared, not merely left unset.
    record.MissionCompleted = "yes";
    std::string error;
    RecordJson::Repairs repairs;
    ASSERT_TRUE(PlayerData::FromJsonText(text, record, error, &repairs)) << error;
    // The streamed front() is evaluated only when the check fails, that is, when the list has at
    // least one entry.
    EXPECT_TRUE(repairs.empty()) << repairs.front();
    EXPECT_EQ(record.LevelsPack, "A");
    EXPECT_EQ(record.CurrentTheme, "theme1");
    EXPECT_EQ(record.LastPlayedMode, ""); // read as Relax
    EXPECT_FALSE(record.MissionCompleted.has_value());
    EXPECT_EQ(record.LevelsUnlocked, 4);
    ASSERT_TRUE(record.LBPlayers.has_value());
    ASSERT_EQ(record.LBPlayers->size(), 1u);
    EXPECT_EQ(record.LBPlayers->at(0).Name, "");
    EXPECT_EQ(record.LBPlayers->at(0).Stars, 5);
    ASSERT_EQ(record.LevelStates().size(), 1u);
    EXPECT_EQ(record.LevelStates()[0].Key, "");
    // The value next to the null Key proves that the level state itself was read and not replaced
    // by a default one.
    EXPECT_EQ(record.LevelStates()[0].LastSortingOrder, 70);
}

TEST_F(PlayerDataTest, ANonFiniteTimerIsWrittenAsItsDefaultSoTheTextAlwaysLoads) {
    // JSON has no way to write infinity or NaN, and the library's dump turns them into null, so
    // the record must swap them for the default before writing.
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        PlayerData record;
        record.MissionTime = bad;
        record.ChallengeModeStars[4] = 3;
        // Covers both ways to text, the direct one and the dump of the JSON document; each has to
        // replace the value.
        for (const std::string& text : {record.ToJsonText(), record.ToJson().dump()}) {
            // Parsing with the library itself, apart from FromJsonText, shows what the text really
            // holds; parse throws if it is malformed.
            const nlohmann::json json = nlohmann::json::parse(text);
            ASSERT_TRUE(json.at("MissionTime").is_number()) << json.at("MissionTime").dump();
            EXPECT_EQ(json.at("MissionTime").get<float>(), PlayerData::DefaultMissionTime);
            PlayerData read;
            std::string error;
            RecordJson::Repairs repairs;
            ASSERT_TRUE(PlayerData::FromJsonText(text, read, error, &repairs)) << error;
            // An empty list shows that the default was already in the text, rather than being put
            // there by a repair on reading.
            EXPECT_TRUE(repairs.empty());
            // A star stored elsewhere in the record must not be lost along with the bad timer.
            EXPECT_EQ(read.ChallengeModeStars[4], 3);
        }
    }
}

// The text here is valid JSON but an array, so there are no fields to repair. The call returns
// false, and a record already holding data keeps it.
TEST_F(PlayerDataTest, JsonThatIsNotAnObjectFailsAndLeavesTheRecordAlone) {
    PlayerData record;
    record.LevelsUnlocked = 9;
    const PlayerData before = record;
    std::string error;
    EXPECT_FALSE(PlayerData::FromJsonText("[1, 2]", record, error));
    // Again a starts-with test: the message must begin with the type's name, whatever follows.
    EXPECT_EQ(error.rfind("PlayerData:", 0), 0u) << error;
    EXPECT_EQ(record, before);
}

TEST_F(PlayerDataTest, TextThatIsNotJsonFails) {
    PlayerData record;
    std::string error;
    // The text breaks off before the value. This is a failure of parsing, unlike the array above,
    // and it must return false with a message rather than let the library's exception out.
    EXPECT_FALSE(PlayerData::FromJsonText(R"({"LevelsUnlocked": )", record, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(PlayerDataTest, ShortLevelArraysFillTheirSlotsAndLongOnesLoseOnlyEntriesPastTheLastSlot) {
    nlohmann::json stars = nlohmann::json::array();
    // Entries 0 to 404 make 405, five more than there are slots; i % 4 keeps each between 0 and 3.
    for (int i = 0; i < 405; ++i)
        stars.push_back(i % 4);
    // The library turns a list of string-keyed pairs into an object and {3, 2, 1} into an array.
    const nlohmann::json json = {{"ChallengeModeStars", {3, 2, 1}}, {"MovesModeStars", stars}};
    PlayerData read;
    std::string error;
    ASSERT_TRUE(PlayerData::FromJson(json, read, error)) << error;
    EXPECT_EQ(read.ChallengeModeStars[0], 3);
    EXPECT_EQ(read.ChallengeModeStars[2], 1);
    // The first slot past the three given entries; it and the last slot hold the default 0.
    EXPECT_EQ(read.ChallengeModeStars[3], 0);
    EXPECT_EQ(read.ChallengeModeStars[399], 0);
    // 399 % 4 is 3, a value other than the default, so the check fails if the last slot was not
    // filled.
    EXPECT_EQ(read.MovesModeStars[399], 399 % 4);
    // Written back, the array has 400 entries again: the five surplus ones are gone for good.
    EXPECT_EQ(read.ToJson()["MovesModeStars"].size(), 400u);
}

TEST_F(PlayerDataTest, AssigningLevelStatesStoresACopy) {
    std::vector<LevelState> mine(1);
    mine[0].Key = "first";
    PlayerData record;
    record.SetLevelStates(mine);

    // Changes both the length and an element of the caller's list, so a shared list would show up
    // in either check below.
    mine.push_back(LevelState());
    mine[0].Key = "changed";
    ASSERT_EQ(record.LevelStates().size(), 1u);
    EXPECT_EQ(record.LevelStates()[0].Key, "first");

    // Reading hands out the stored list itself: the save component edits it in place.
    record.LevelStates().push_back(LevelState());
    // Fails if the accessor returns a copy, because the entry would then be added to a temporary
    // list and lost.
    EXPECT_EQ(record.LevelStates().size(), 2u);
}

TEST_F(PlayerDataTest, AssigningBoardConfigurationsStoresACopy) {
    std::vector<BoardConfiguration> mine = {BoardConfiguration(0, 1, 60, false, false, GroupConfiguration())};
    LevelState state;
    state.SetBoardConfigurations(mine);

    // Grows the caller's list first and then edits a nested group in its first entry, so the copy
    // has to reach down to the neighbours.
    mine.push_back(BoardConfiguration(1, 0, 61, true, true, GroupConfiguration()));
    mine[0].GroupConfiguration.UpNeighbourID = 5;
    ASSERT_EQ(state.BoardConfigurations().size(), 1u);
    EXPECT_EQ(state.BoardConfigurations()[0].GroupConfiguration.UpNeighbourID, -1);

    // Writes through the accessor and reads through a second call, which sees the change only if
    // both refer to the stored list.
    state.BoardConfigurations()[0].Placed = true;
    EXPECT_TRUE(state.BoardConfigurations()[0].Placed);
}

// The arguments are plain ints and bools, so the compiler would accept two of them swapped.
// Distinct values make such a swap visible.
TEST_F(PlayerDataTest, RecordConstructorsTakeTheirValuesInTheWrittenOrder) {
    const GroupConfiguration none;
    EXPECT_EQ(none.UpNeighbourID, -1);
    EXPECT_EQ(none.RightNeighbourID, -1);
    EXPECT_EQ(none.DownNeighbourID, -1);
    EXPECT_EQ(none.LeftNeighbourID, -1);

    // The order runs clockwise from the top: up, right, down, left.
    const GroupConfiguration urdl(1, 2, 3, 4);
    EXPECT_EQ(urdl.UpNeighbourID, 1);
    EXPECT_EQ(urdl.RightNeighbourID, 2);
    EXPECT_EQ(urdl.DownNeighbourID, 3);
    EXPECT_EQ(urdl.LeftNeighbourID, 4);

    // Fixed and Placed get opposite values, since two equal flags would hide an exchange of the
    // two.
    const BoardConfiguration board(5, 6, 7, true, false, urdl);
    EXPECT_EQ(board.HolderID, 5);
    EXPECT_EQ(board.PieceID, 6);
    EXPECT_EQ(board.PieceSpriteOrder, 7);
    EXPECT_TRUE(board.Fixed);
    EXPECT_FALSE(board.Placed);
    EXPECT_EQ(board.GroupConfiguration, urdl);

    // These are also the values a level state read from JSON keeps where its keys are missing.
    const LevelState state;
    EXPECT_EQ(state.Key, "");
    EXPECT_EQ(state.LastSortingOrder, 60);
    EXPECT_TRUE(state.BoardConfigurations().empty());
}
