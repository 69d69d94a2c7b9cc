/*
 * Tests a typed key-value store that keeps its values in a JSON file inside the persistent data
 * folder. The tests set values, drop the in-memory copy with Reload or ResetForTesting, and read
 * again to see what reached the disk. Others plant files by hand, make writes fail or fix the
 * clock to check damage handling and recovery. The store, the data path, the write fault and the
 * clock are all process-wide state, so the fixture resets them around each test.
 */
#include "platform/resources/PlayerPrefs.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/resources/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <set>

using Engine::Application;
using Engine::Files;
using Engine::PlayerPrefs;
using EngineTests::LogCapture;
using EngineTests::TempFolder;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application is reset before the path is set, so that the reset cannot undo it. The
        // store comes last and starts with nothing left from an earlier test.
        Application::ResetForTesting();
        Application::SetPersistentDataPath(_Folder.Path());
        PlayerPrefs::ResetForTesting();
    }
    void TearDown() override {
        // The fault and the fixed clock would otherwise leak into whatever test runs next in this
        // process.
        Files::SetWriteFaultForTesting(nullptr);
        PlayerPrefs::ResetForTesting();
        Application::ResetForTesting();
        Engine::Clock::Reset();
    }
    std::string PrefsFile() const { return _Folder / PlayerPrefs::FileName; }

    // A member, so the folder outlives TearDown, and each test gets its own because GoogleTest
    // builds a new fixture object per test.
    TempFolder _Folder{"prefs"};
};

TEST_F(PlayerPrefsTest, MissingKeysGiveTheDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt("Session"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("isSound", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 0.75f), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("LastColorP"), "");
    EXPECT_EQ(PlayerPrefs::GetString("LastColorP", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("Session"));
    EXPECT_FALSE(Files::Exists(PrefsFile())) << "reading alone writes nothing";
}

TEST_F(PlayerPrefsTest, EachTypeReadsBackOnlyAsItself) {
    PlayerPrefs::SetInt("I", -42);
    PlayerPrefs::SetFloat("F", 0.1f);
    PlayerPrefs::SetString("S", "text");

    EXPECT_EQ(PlayerPrefs::GetInt("I", 7), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("F", 7.0f), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("S", "d"), "text");

    // From here on each key is read as a type it was not stored as. The caller's default comes
    // back and nothing is converted: -42 stored as an int does not read as -42.0f.
    EXPECT_EQ(PlayerPrefs::GetFloat("I", 7.0f), 7.0f);
    EXPECT_EQ(PlayerPrefs::GetString("I", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("F", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("F", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("S", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("S", 7.0f), 7.0f);

    PlayerPrefs::SetString("I", "now a string");
    EXPECT_EQ(PlayerPrefs::GetInt("I", 7), 7) << "a Set of another type replaces the key";
    EXPECT_EQ(PlayerPrefs::GetString("I"), "now a string");
}

TEST_F(PlayerPrefsTest, EveryChangeSurvivesARelaunchExactly) {
    // One third has no finite decimal form, so the file must hold enough digits to give back the
    // same float bit for bit. The comparison below is exact on purpose.
    const float awkward = 1.0f / 3.0f;
    PlayerPrefs::SetInt("Session", 3);
    PlayerPrefs::SetInt("Min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("Max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("Third", awkward);
    PlayerPrefs::SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetString("Quoted", "a \"quoted\"\n\\ line ü 🎨");
    PlayerPrefs::SetString("Empty", "");
    PlayerPrefs::SetInt("Gone", 1);
    PlayerPrefs::DeleteKey("Gone");

    // No Save was called, so the setters and DeleteKey must have written the file themselves.
    PlayerPrefs::Reload();

    EXPECT_EQ(PlayerPrefs::GetInt("Session"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("Third"), awkward);
    EXPECT_EQ(PlayerPrefs::GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetString("Quoted"), "a \"quoted\"\n\\ line ü 🎨");
    // HasKey is needed here, because GetString gives an empty string for a missing key too.
    EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("Session"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Quoted"));
}

TEST_F(PlayerPrefsTest, ReadsTheDocumentedFileFormat) {
    // The value of "Whole" is a JSON integer under "float"; it must still be accepted and read as
    // 2.0f.
    ASSERT_TRUE(Files::WriteAtomic(PrefsFile(), R"({"Session": {"int": 3}, "Volume": {"float": 0.5},
        "LastColorP": {"string": "abc"}, "Whole": {"float": 2}})"));
    EXPECT_EQ(PlayerPrefs::GetInt("Session"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("LastColorP"), "abc");
    EXPECT_EQ(PlayerPrefs::GetFloat("Whole"), 2.0f);

    // Changing one key rewrites the file, and the keys that were merely loaded must be carried
    // over with it.
    PlayerPrefs::SetInt("Session", 4);
    std::string text;
    ASSERT_TRUE(Files::ReadAll(PrefsFile(), text));
    nlohmann::json written = nlohmann::json::parse(text);
    EXPECT_EQ(written["Session"], nlohmann::json({{"int", 4}}));
    EXPECT_EQ(written["LastColorP"], nlohmann::json({{"string", "abc"}}));
}

TEST_F(PlayerPrefsTest, AnInterruptedSaveKeepsTheKeysWrittenBefore) {
    PlayerPrefs::SetInt("Session", 2);
    PlayerPrefs::SetString("Name", "kept");

    // Returning true makes the write fail. Nothing fails while no bytes are written, so the save
    // breaks off partway instead of at the start.
    Files::SetWriteFaultForTesting([](const std::string&, std::size_t written) { return written > 0; });
    LogCapture log;
    PlayerPrefs::SetInt("Session", 3);
    PlayerPrefs::SetInt("New", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Session"), 3) << "the run goes on with the new value";
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_GE(log.Errors(), 1u);
    Files::SetWriteFaultForTesting(nullptr);

    // Reload discards the unsaved 3 and the key "New" and goes back to the last complete file.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Session"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "kept");
    EXPECT_FALSE(PlayerPrefs::HasKey("New"));
    // The prefs file is the sole entry, so the broken save left no partial file behind.
    EXPECT_EQ(_Folder.Entries(), std::vector<std::string>{PlayerPrefs::FileName});
}

TEST_F(PlayerPrefsTest, SaveRetriesAfterAFailedWrite) {
    // This fault refuses from the first byte on.
    Files::SetWriteFaultForTesting([](const std::string&, std::size_t) { return true; });
    {
        // The capture ends with this block, so it covers the expected failure and not the retry.
        LogCapture log;
        PlayerPrefs::SetInt("Session", 5);
    }
    Files::SetWriteFaultForTesting(nullptr);
    // No setter runs in between: the store has to remember by itself that the value 5 is still
    // unsaved.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Session"), 5);
}

TEST_F(PlayerPrefsTest, NonFiniteFloatsAreRefusedAndTheFileStaysReadable) {
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetInt("Session", 9);
    LogCapture log;
    // A refused value must leave the old 0.5 in place. JSON has no form for NaN or infinity, and
    // nlohmann would write null, which the loader counts as damage.
    PlayerPrefs::SetFloat("Volume", std::nanf(""));
    PlayerPrefs::SetFloat("Other", std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Errors(), 2u) << log.All();
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("Other"));

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("Session"), 9);
    // The count is still the two refusals; a file judged damaged on Reload would have logged a
    // third error.
    EXPECT_EQ(log.Errors(), 2u) << "the file must not be taken for damaged: " << log.All();
}

TEST_F(PlayerPrefsTest, BytesThatAreNotUtf8DoNotBreakTheFile) {
    PlayerPrefs::SetInt("Session", 1);
    // The bytes 0xFF and 0xFE cannot occur in valid UTF-8, and nlohmann by default throws when
    // asked to write such a string. The test asks that the key and its neighbour survive, not that
    // the bytes come back unchanged.
    PlayerPrefs::SetString("Raw", "ok\xff\xfe");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Session"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("Raw"));
}

TEST_F(PlayerPrefsTest, TheStoreFollowsThePersistentDataFolder) {
    TempFolder other("prefs-other");
    PlayerPrefs::SetInt("Session", 1);
    // No Reload follows, so the store has to notice the new folder on its own. Going back to the
    // first folder must give 1 again, which shows that the 7 went elsewhere.
    Application::SetPersistentDataPath(other.Path());
    EXPECT_FALSE(PlayerPrefs::HasKey("Session"));
    PlayerPrefs::SetInt("Session", 7);
    Application::SetPersistentDataPath(_Folder.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("Session"), 1);
}

// Anything that is not exactly what the store writes counts as damage.
const char* const DamagedFiles[] = {
    "",
    "{",
    "garbage",
    "[1, 2]",
    R"({"Session": 3})",
    R"({"Session": {"int": "3"}})",
    R"({"Session": {"int": 1.5}})",
    R"({"Session": {"int": 4294967296}})",
    R"({"Session": {"int": 1, "float": 1.0}})",
    R"({"Session": {"bool": true}})",
    R"({"Volume": {"float": 1e300}})",
    R"({"Volume": {"float": null}})",
};

TEST_F(PlayerPrefsTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // With the clock fixed, all the files of the loop are set aside within the same second, so the
    // time stamp alone cannot tell their names apart.
    Engine::Clock::SetFixed({2024, 3, 5, 14, 7, 9});
    std::set<std::string> asideNames;
    // Some entries are valid JSON and fail on type or range: 4294967296 is 2 to the power 32 and
    // does not fit an int, and 1e300 is beyond the largest float, about 3.4e38.
    for (const char* damaged : DamagedFiles) {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(Files::WriteAtomic(PrefsFile(), damaged));
        // Drops the value the previous pass left in memory, so the next read has to load the
        // planted file.
        PlayerPrefs::ResetForTesting();
        LogCapture log;

        EXPECT_EQ(PlayerPrefs::GetInt("Session", -1), -1);
        EXPECT_FALSE(PlayerPrefs::HasKey("Session"));
        EXPECT_FALSE(PlayerPrefs::HasKey("Volume"));
        // Three reads, yet a single error: the load happens on the first one. The assertion also
        // guards the access to the first log line below.
        ASSERT_EQ(log.Errors(), 1u) << log.All();
        EXPECT_NE(log.Lines()[0].Text.find(PrefsFile()), std::string::npos) << log.All();
        EXPECT_FALSE(Files::Exists(PrefsFile()));

        std::string newest;
        // The prefs file is gone by now, so the folder holds just files set aside. insert reports
        // true for a name not seen in earlier passes, which is the one made in this pass.
        for (const std::string& name : _Folder.Entries())
            if (asideNames.insert(name).second) newest = name;
        // rfind with position 0 tests the start of the name, which leaves room for an ending that
        // keeps names unique.
        ASSERT_EQ(newest.rfind("prefs.json.damaged-20240305-140709", 0), 0u) << newest;
        std::string kept;
        ASSERT_TRUE(Files::ReadAll(_Folder / newest, kept));
        EXPECT_EQ(kept, damaged) << "the damaged bytes are kept for recovery";

        PlayerPrefs::SetInt("Session", 1);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("Session"), 1) << "a fresh file replaces the damaged one";
        ASSERT_TRUE(Files::Remove(PrefsFile()));
    }
    // Twelve damaged texts must give twelve different names; a reused name would mean an earlier
    // copy was lost.
    EXPECT_EQ(asideNames.size(), std::size(DamagedFiles)) << "damage within one second never overwrites";
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsSetAsideNotOverwritten) {
    // As root every file can be read, whatever its mode; a folder in its place cannot be, as a
    // file without read permission cannot be for a player.
    Engine::Clock::SetFixed({2024, 3, 5, 14, 7, 9});
    // The folder takes the very name of the prefs file, so the path exists but cannot be read as a
    // file.
    ASSERT_TRUE(Files::CreateDirectories(PrefsFile()));
    ASSERT_TRUE(Files::WriteAtomic(PrefsFile() + "/inside", "what the player had"));
    LogCapture log;

    EXPECT_EQ(PlayerPrefs::GetInt("Session", -1), -1);
    ASSERT_EQ(log.Errors(), 1u) << log.All();
    EXPECT_NE(log.Lines()[0].Text.find("cannot be read"), std::string::npos) << log.All();
    // This write succeeds just because the first read has already moved the folder out of the way.
    PlayerPrefs::SetInt("Session", 1);

    std::string kept;
    // The exact name is expected here, since nothing else was set aside in that second. The
    // content still inside shows that the folder was moved whole.
    ASSERT_TRUE(Files::ReadAll(_Folder / "prefs.json.damaged-20240305-140709/inside", kept)) << log.All();
    EXPECT_EQ(kept, "what the player had");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Session"), 1);
}

TEST_F(PlayerPrefsTest, UnfinishedWritesOfEarlierRunsAreRemovedWhenTheStoreIsRead) {
    ASSERT_TRUE(Files::WriteAtomic(PrefsFile(), R"({"Session": {"int": 2}})"));
    const std::string stale = PrefsFile() + ".tmp-999999999-3";
    ASSERT_TRUE(Files::WriteAtomic(stale, "{"));
    // The store loads on first use, so this read triggers the clean-up. The stale file must
    // neither replace the value 2 nor survive.
    EXPECT_EQ(PlayerPrefs::GetInt("Session"), 2);
    EXPECT_FALSE(Files::Exists(stale));
}

} // namespace
