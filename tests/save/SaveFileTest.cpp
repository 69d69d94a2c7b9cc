/*
 * Tests the save file from launch to launch: what a first start writes, what a later start reads
 * back, and what happens to files that are damaged, partly unusable or only half written. Launch
 * loads a scene whose save component reads MySaveData.dat, tests change its Data and call Save,
 * and Decoded or FileText then look at the file itself. Damage to the stream or to the JSON as a
 * whole sets the file aside, while a single bad field is repaired and the rest kept. The last
 * tests cover copying and comparing through ClassObject.
 */
#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"
#include "save/ClassObject.h"
#include "save/Game.h"
#include "save/Local.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h" // compiled here; the keys are read by the services
#include "save/RecordStream.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using Varnet::Save::ClassObject;
using Varnet::Save::Game;
using Varnet::Save::LevelState;
using Varnet::Save::Local;
using Varnet::Save::PlayerData;
using Varnet::Save::RecordStream;

namespace {

std::string Bytes(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Wrapped(const std::string& json) {
    return Bytes(RecordStream::Wrap(json));
}

// A scene holding only the save component, on a data folder of its own and a fixed clock, so a
// default record is known to the second.
class SaveFileTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Clock::SetFixed(Now);
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        Engine::Application::SetPersistentDataPath(Folder.Path());
    }
    void TearDown() override {
        Engine::Files::SetWriteFaultForTesting({});
        Local::ResetFailuresForTesting();
        // Released while the data path still leads to the test folder and the clock is still
        // fixed, so that anything saved on the way down stays out of other tests.
        Rt.reset();
        Varnet::Utils::Persistent::ResetForTesting();
        Engine::Resources::ResetForTesting();
        Engine::Application::ResetForTesting();
        Engine::Clock::Reset();
        EngineFixture::TearDown();
    }

    // A launch of the game: a new scene whose save component loads the file.
    Game* Launch() {
        Rt->LoadScene("Save test", [] { Engine::GameObject::Create("Game")->AddComponent<Game>(); });
        // The record is loaded by the time this returns; no frame has to run. The pointer belongs
        // to the new scene, so a test that launches again takes it again.
        return Varnet::Utils::Persistent::Game();
    }

    std::string SavePath() const { return Folder / "MySaveData.dat"; }
    std::string FileText(const std::string& path) const {
        std::string bytes;
        Engine::Files::ReadAll(path, bytes);
        return bytes;
    }
    void WriteSave(const std::string& bytes) const {
        ASSERT_TRUE(Engine::Files::WriteAtomic(SavePath(), bytes));
    }
    // The record the save file decodes to; fails the test when it does not decode.
    PlayerData Decoded() const {
        std::string text, error;
        const std::string bytes = FileText(SavePath());
        EXPECT_TRUE(RecordStream::Unwrap({bytes.begin(), bytes.end()}, text, error)) << error;
        PlayerData data;
        EXPECT_TRUE(PlayerData::FromJsonText(text, data, error)) << error;
        return data;
    }

    // Damaged copies carry this time as 20250609-080706. Month, day, hour, minute and second are
    // all below ten, so a missing leading zero would show.
    static constexpr Engine::DateTime Now{2025, 6, 9, 8, 7, 6};
    EngineTests::TempFolder Folder{"save"};
};

TEST_F(SaveFileTest, FirstLaunchLeavesAFileWithTheDefaultRecord) {
    ASSERT_FALSE(Engine::Files::Exists(SavePath()));
    Game* game = Launch();
    ASSERT_NE(game, nullptr);
    const std::string bytes = FileText(SavePath());
    // The 17-byte header, then type 0x06 and its four-byte number. The comparison stops before
    // offset 22, where the length prefix starts, since that depends on the text.
    const std::vector<std::uint8_t> header{0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0,
                                           0,    0, 0, 0, 0, 0,    0x06, 1,    0,    0, 0};
    ASSERT_GT(bytes.size(), header.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(header.size())),
              header);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.back()), 0x0B);

    PlayerData decoded = Decoded();
    const PlayerData defaults;
    // The three time fields are evened out first, so this comparison is about the rest of the
    // record; the one with game->Data below includes them.
    decoded.MissionActivitationTime = defaults.MissionActivitationTime;
    decoded.GameClosingDate = defaults.GameClosingDate;
    decoded.GameClosingTime = defaults.GameClosingTime;
    EXPECT_EQ(decoded, defaults);
    EXPECT_EQ(game->Data, defaults);
}

TEST_F(SaveFileTest, TheFileHoldsCompactJsonWithEveryStoredKey) {
    Launch();
    const std::string bytes = FileText(SavePath());
    std::string text, error;
    ASSERT_TRUE(RecordStream::Unwrap({bytes.begin(), bytes.end()}, text, error));
    EXPECT_EQ(text, PlayerData().ToJsonText());
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos);
    EXPECT_NE(text.find("\"_LevelStates\":[]"), std::string::npos);
    // The opening quote is part of the search, so the stored key with its underscore does not
    // match.
    EXPECT_EQ(text.find("\"LevelStates\""), std::string::npos);
}

TEST_F(SaveFileTest, ALaterLaunchLoadsWhatWasSaved) {
    Game* game = Launch();
    game->Data.LevelsUnlocked = 12;
    game->Data.CurrentTheme = "theme4";
    LevelState state;
    state.Key = "3x4_0_P";
    game->Data.LevelStates().push_back(state);
    game->Save();

    game = Launch();
    EXPECT_EQ(game->Data.LevelsUnlocked, 12);
    EXPECT_EQ(game->Data.CurrentTheme, "theme4");
    ASSERT_EQ(game->Data.LevelStates().size(), 1u);
    EXPECT_EQ(game->Data.LevelStates()[0].Key, "3x4_0_P");
}

// Unknown keys are passed over and absent ones keep what a new PlayerData has. NoSuchField still
// being in the file shows that loading did not save: a save would have written the full record
// without it.
TEST_F(SaveFileTest, MissingKeysLoadWithTheirDefaults) {
    WriteSave(Wrapped(R"({"LevelsUnlocked":7,"CurrentTheme":"theme2","NoSuchField":[1,2]})"));
    Game* game = Launch();
    PlayerData expected;
    expected.LevelsUnlocked = 7;
    expected.CurrentTheme = "theme2";
    EXPECT_EQ(game->Data, expected);
    // Loading an existing file writes nothing back on its own.
    EXPECT_EQ(FileText(SavePath()),
              Wrapped(R"({"LevelsUnlocked":7,"CurrentTheme":"theme2","NoSuchField":[1,2]})"));
}

TEST_F(SaveFileTest, TheGameSavesWhenItQuits) {
    Game* game = Launch();
    game->Data.PowerUpHint = 5;
    Rt->Quit();
    EXPECT_EQ(Decoded().PowerUpHint, 5);
}

// An unreadable file is moved aside, not deleted or overwritten: after the launch the folder holds
// only the stamped copy with the same bytes, and MySaveData.dat comes back with the next save. An
// empty file counts as damaged too, unlike a missing one, which makes a first launch.
TEST_F(SaveFileTest, AFileThatCannotBeReadIsKeptAsideAndTheDefaultsAreUsed) {
    const std::string good = Wrapped(PlayerData().ToJsonText());
    std::string wrongRecord = good;
    wrongRecord[17] = 0x07;
    std::string longLength = Wrapped("{}");
    longLength[22] = 0x7F; // claims 127 bytes of text in a 26-byte file
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    const std::vector<Case> cases{
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"wrong record type", wrongRecord},
        {"impossible length", longLength},
        {"bad JSON", Wrapped("{\"LevelsUnlocked\":")},
        {"not an object", Wrapped("[1,2,3]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has a folder of its own: with the clock fixed, a second damaged file in the
        // same folder would get another name.
        EngineTests::TempFolder folder{"damaged"};
        Engine::Application::SetPersistentDataPath(folder.Path());
        ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "MySaveData.dat", c.Bytes));
        Logs.clear();

        Game* game = Launch();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->Data, PlayerData());
        EXPECT_TRUE(Logged("<Varnet.Save.Local>:"));
        const std::vector<std::string> entries = folder.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0], "MySaveData.dat.damaged-20250609-080706");
        EXPECT_EQ(FileText(folder / entries[0]), c.Bytes);

        // The next save writes a fresh file and leaves the damaged copy alone.
        game->Save();
        EXPECT_EQ(folder.Entries().size(), 2u);
        EXPECT_EQ(FileText(folder / entries[0]), c.Bytes);
        EXPECT_EQ(FileText(folder / "MySaveData.dat"), good);
    }
}

TEST_F(SaveFileTest, AFieldThatCannotBeReadIsRepairedAloneAndTheNextLaunchStillHasEverything) {
    // Each file holds progress worth keeping next to one field the game cannot use as it stands.
    struct Case {
        const char* Name;
        const char* Field;
    };
    // Each field is dealt with alone. 1e39 is above the largest float, about 3.4e38, so the timer
    // takes its default. Of the two stored boards, the one whose Key is a number is dropped and
    // the one with a text key is kept.
    const Case cases[] = {
        {"a timer too large for its float", R"("MissionTime":1e39)"},
        {"a null string", R"("CurrentTheme":null)"},
        {"a counter of the wrong kind", R"("PowerUpHint":"three")"},
        {"a stored board of the wrong kind",
         R"("_LevelStates":[{"Key":5},{"Key":"4x5__P","_BoardConfigurations":[{"HolderID":2,"PieceID":3}]}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EngineTests::TempFolder folder{"repair"};
        Engine::Application::SetPersistentDataPath(folder.Path());
        // The entries 3, 2, 1 and 397 zeros make a full array of 400, so its length gives no cause
        // for a second repair.
        std::string stars = "[3,2,1";
        for (int i = 3; i < 400; ++i)
            stars += ",0";
        stars += "]";
        std::string json = R"({"LevelsUnlocked":6,"ChallengeModeStars":)" + stars + "," + c.Field + "}";
        // The boards go in before the closing brace, unless the field under test is itself
        // _LevelStates, since the key would then stand twice in one object.
        if (std::string(c.Field).find("_LevelStates") == std::string::npos)
            json.insert(
                json.size() - 1,
                R"(,"_LevelStates":[{"Key":"4x5__P","_BoardConfigurations":[{"HolderID":2,"PieceID":3}]}])");
        ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "MySaveData.dat", Wrapped(json)));

        // The first launch reads the bad field and the save at the end of the pass writes the
        // repaired record; the second launch must find the same values in it.
        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE(launch == 0 ? "first launch" : "relaunch after a save");
            Game* game = Launch();
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->Data.LevelsUnlocked, 6);
            EXPECT_EQ(game->Data.ChallengeModeStars[0], 3);
            EXPECT_EQ(game->Data.ChallengeModeStars[2], 1);
            ASSERT_EQ(game->Data.LevelStates().size(), 1u);
            EXPECT_EQ(game->Data.LevelStates()[0].Key, "4x5__P");
            EXPECT_EQ(game->Data.LevelStates()[0].BoardConfigurations().size(), 1u);
            EXPECT_EQ(game->Data.MissionTime, PlayerData::DefaultMissionTime);
            EXPECT_EQ(game->Data.CurrentTheme, "theme1");
            EXPECT_EQ(game->Data.PowerUpHint, 1);
            EXPECT_EQ(folder.Entries(), std::vector<std::string>{"MySaveData.dat"}) << "nothing set aside";
            game->Save();
        }
        // What was written back is what the game reads: a number and a string, never null.
        std::string text, error;
        const std::string bytes = FileText(folder / "MySaveData.dat");
        ASSERT_TRUE(RecordStream::Unwrap({bytes.begin(), bytes.end()}, text, error)) << error;
        const nlohmann::json written = nlohmann::json::parse(text);
        EXPECT_EQ(written.at("MissionTime"), PlayerData::DefaultMissionTime);
        EXPECT_EQ(written.at("CurrentTheme"), "theme1");
    }
}

TEST_F(SaveFileTest, ARepairedFieldIsLoggedByName) {
    WriteSave(Wrapped(R"({"LevelsUnlocked":4,"MissionTime":1e39})"));
    Logs.clear();
    Game* game = Launch();
    EXPECT_EQ(game->Data.LevelsUnlocked, 4);
    // The value is printed from the parsed number, so 1e39 in the file appears as 1e+39.
    EXPECT_TRUE(Logged("<Varnet.Save.Local>: the save file: MissionTime: 1e+39 does not fit a float field"));
}

TEST_F(SaveFileTest, AFailedSaveIsReportedAndTheNextSaveWritesEverything) {
    Game* game = Launch();
    // The failure count and the last reason are static and outlive a test, so they start from zero
    // here and are cleared again at the end.
    Local::ResetFailuresForTesting();
    std::vector<std::string> reported;
    // The subscription lasts as long as this object. It is declared after reported and so
    // destroyed before it, and the callback cannot write to a vector that is gone.
    Engine::Subscription listening =
        Local::SaveFailed.Subscribe([&reported](const std::string& reason) { reported.push_back(reason); });

    // Each write fails from the start, as on a full disk (ENOSPC). Both saves are counted and
    // reported, and the file from the launch stays as it was.
    Engine::Files::SetWriteFaultForTesting([](const std::string&, std::size_t) { return true; });
    game->Data.LevelsUnlocked = 5;
    game->Save();
    game->Save();
    EXPECT_EQ(Local::FailedSaves(), 2);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], std::strerror(ENOSPC));
    EXPECT_EQ(Local::LastFailure(), std::strerror(ENOSPC));
    EXPECT_NE(Decoded().LevelsUnlocked, 5);

    Engine::Files::SetWriteFaultForTesting({});
    game->Save();
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(Decoded().LevelsUnlocked, 5);
    Local::ResetFailuresForTesting();
}

// Unfinished saves are named with .tmp-, the writer's process id, a dash and a number. A launch
// deletes one only if the name has that form and its process is gone; this test's own id stands
// for a live writer.
TEST_F(SaveFileTest, ALaunchRemovesUnfinishedSavesOfEarlierRuns) {
    WriteSave(Wrapped(R"({"LevelsUnlocked":3})"));
    // 999999999 is above any pid the system hands out: that writer is gone.
    const std::string stale = SavePath() + ".tmp-999999999-0";
    const std::string mine = SavePath() + ".tmp-" + std::to_string(::getpid()) + "-7";
    const std::string other = Folder / "MySaveData.dat.tmp-notes";
    for (const std::string& path : {stale, mine, other})
        ASSERT_TRUE(Engine::Files::WriteAtomic(path, "half a save"));
    Game* game = Launch();
    EXPECT_EQ(game->Data.LevelsUnlocked, 3);
    EXPECT_FALSE(Engine::Files::Exists(stale));
    EXPECT_TRUE(Engine::Files::Exists(mine)) << "a live writer's file stays";
    EXPECT_TRUE(Engine::Files::Exists(other)) << "not a name the writer makes";
}

// The fixed clock gives both copies the same stamp, so the second gets -2 added and does not
// replace the first. The second WriteSave finds no MySaveData.dat in the folder, as the launch has
// moved it aside.
TEST_F(SaveFileTest, TwoDamagedFilesInOneSecondAreBothKept) {
    WriteSave("junk one");
    Launch();
    WriteSave("junk two");
    Launch();
    EXPECT_EQ(Folder.Entries(), (std::vector<std::string>{"MySaveData.dat.damaged-20250609-080706",
                                                          "MySaveData.dat.damaged-20250609-080706-2"}));
    EXPECT_EQ(FileText(Folder / "MySaveData.dat.damaged-20250609-080706"), "junk one");
    EXPECT_EQ(FileText(Folder / "MySaveData.dat.damaged-20250609-080706-2"), "junk two");
}

TEST_F(SaveFileTest, AnInterruptedWriteLeavesTheOldFileWhole) {
    Game* game = Launch();
    game->Data.LevelsUnlocked = 9;
    game->Save();
    const std::string before = FileText(SavePath());

    // Fails after the first chunk, as a full disk would.
    Engine::Files::SetWriteFaultForTesting(
        [](const std::string&, std::size_t written) { return written > 0; });
    game->Data.LevelsUnlocked = 12;
    for (int i = 0; i < 80; ++i)
        game->Data.LevelStates().push_back(LevelState{}); // more than one chunk of text
    Logs.clear();
    game->Save();
    EXPECT_TRUE(Logged("<Varnet.Save.Local>: the save could not be written"));
    EXPECT_EQ(FileText(SavePath()), before);
    EXPECT_EQ(game->Data.LevelsUnlocked, 12);
    // The part already written is gone too: no temporary file is left beside the old save.
    EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"MySaveData.dat"});

    // The next save writes the whole record again.
    Engine::Files::SetWriteFaultForTesting({});
    game->Save();
    EXPECT_EQ(Decoded().LevelsUnlocked, 12);
    EXPECT_EQ(Decoded().LevelStates().size(), 80u);
}

// Numbers are brought to the nearest allowed value: unlock counters are at least 1, power-ups and
// mission progress at least 0, stars 0 to 3, so [5,-1,2] loads as 3, 0, 2. Arrays are brought to
// 400 entries: the short one is filled up with false, and the one of 401 loses its last entry.
TEST_F(SaveFileTest, HandEditedValuesOutOfRangeAreRepairedWithALogLine) {
    struct Case {
        const char* Name;
        std::string Json;
        std::function<void(const PlayerData&)> Check;
        const char* Logged;
    };
    std::string longStars = "{\"MovesModeStars\":[1";
    for (int i = 1; i < 401; ++i)
        longStars += ",1";
    longStars += "]}";
    const std::vector<Case> cases{
        {"unlock counter below 1", R"({"LevelsUnlocked":-3,"LevelsUnlockedMoves":0})",
         [](const PlayerData& d) {
             EXPECT_EQ(d.LevelsUnlocked, 1);
             EXPECT_EQ(d.LevelsUnlockedMoves, 1);
         },
         "LevelsUnlocked was -3"},
        {"negative power-ups", R"({"PowerUpHint":-2,"PowerUpTime":4})",
         [](const PlayerData& d) {
             EXPECT_EQ(d.PowerUpHint, 0);
             EXPECT_EQ(d.PowerUpTime, 4);
         },
         "PowerUpHint was -2"},
        {"negative mission progress", R"({"MissionStars":-1})",
         [](const PlayerData& d) { EXPECT_EQ(d.MissionStars, 0); }, "MissionStars was -1"},
        {"stars outside 0..3", R"({"ChallengeModeStars":[5,-1,2]})",
         [](const PlayerData& d) {
             EXPECT_EQ(d.ChallengeModeStars[0], 3);
             EXPECT_EQ(d.ChallengeModeStars[1], 0);
             EXPECT_EQ(d.ChallengeModeStars[2], 2);
         },
         "ChallengeModeStars: 2 entries outside 0..3"},
        {"short array padded", R"({"RelaxLevelsHintUnlocked":[true]})",
         [](const PlayerData& d) {
             EXPECT_TRUE(d.RelaxLevelsHintUnlocked[0]);
             EXPECT_FALSE(d.RelaxLevelsHintUnlocked[399]);
         },
         "RelaxLevelsHintUnlocked held 1 entries"},
        {"long array cut", longStars, [](const PlayerData& d) { EXPECT_EQ(d.MovesModeStars[399], 1); },
         "MovesModeStars held 401 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteSave(Wrapped(c.Json));
        Logs.clear();
        Game* game = Launch();
        c.Check(game->Data);
        EXPECT_TRUE(Logged(c.Logged));
        EXPECT_FALSE(Logged("kept as")); // repaired, not set aside
    }
}

TEST_F(SaveFileTest, ResetDataDeletesTheFile) {
    Launch();
    ASSERT_TRUE(Engine::Files::Exists(SavePath()));
    Local::ResetData();
    EXPECT_FALSE(Engine::Files::Exists(SavePath()));
    Local::ResetData(); // nothing left to delete is fine
    EXPECT_FALSE(Logged("could not be deleted"));
}

TEST(ClassObjectTest, CloneIsIndependentOfItsSource) {
    LevelState source;
    source.Key = "3x4_0_P";
    source.BoardConfigurations().emplace_back(1, 2, 61, false, true,
                                              Varnet::Save::GroupConfiguration(-1, 3, -1, -1));
    // The source is changed after the copy, down to the group inside a board entry, so a shared
    // list or group would show up in copy.
    LevelState copy = ClassObject::Clone(source);
    source.BoardConfigurations()[0].GroupConfiguration.RightNeighbourID = 7;
    source.Key = "changed";
    EXPECT_EQ(copy.Key, "3x4_0_P");
    EXPECT_EQ(copy.BoardConfigurations()[0].GroupConfiguration.RightNeighbourID, 3);

    // The cast gives the null a type, which picks the pointer form of Clone. That form returns
    // null for null and otherwise a new object that the caller owns.
    EXPECT_EQ(ClassObject::Clone(static_cast<const LevelState*>(nullptr)), nullptr);
    const std::unique_ptr<LevelState> owned = ClassObject::Clone(&copy);
    ASSERT_NE(owned, nullptr);
    EXPECT_NE(owned.get(), &copy);
    EXPECT_EQ(*owned, copy);
}

TEST(ClassObjectTest, ToBinaryIsTheSaveFileLayoutAndCompareLooksAtTheBytes) {
    const PlayerData a;
    EXPECT_EQ(ClassObject::ToBinary(a), RecordStream::Wrap(a.ToJsonText()));
    // Copied from a, not built anew, so the time fields are the same even when the clock moves on
    // between the two lines.
    PlayerData b = a;
    EXPECT_TRUE(ClassObject::Compare(a, b));
    // The last of the 400 entries, so the comparison has to reach the end of the array.
    b.MovesModeStars[399] = 1;
    EXPECT_FALSE(ClassObject::Compare(a, b));
    // The two types may differ: what is compared is the stored form, and a player record and a
    // board state give different bytes.
    EXPECT_FALSE(ClassObject::Compare(a, LevelState{}));
}

} // namespace
