/*
 * Checks how player records are read from JSON, how a folder of them becomes one list in ID order,
 * and that the checked-in files match what their generator writes. The fixture catches log lines,
 * which is how a test tells a clean read from a repaired one. Tests that load a roster first set
 * the resource root and register the asset type, then call the loader; the fixture resets the
 * resources afterwards.
 */
#include "ui/LBScriptableObjects.h"
#include "platform/TempFolder.h"
#include "platform/core/Debug.h"
#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Varnet::UserInterface::LBScriptableObjects;

class LBScriptableObjectsTest : public ::testing::Test {
public:
    void SetUp() override {
        Engine::Debug::SetStderrEnabled(false);
        // Keeps the sink that was there before, so that TearDown can put it back.
        _previous = Engine::Debug::SetSink(
            [this](Engine::LogLevel, const std::string& line) { Logs.push_back(line); });
    }
    void TearDown() override {
        Engine::Resources::ResetForTesting();
        // The test's sink holds a pointer to this fixture and writes into Logs, so it has to be
        // replaced before the fixture is destroyed.
        Engine::Debug::SetSink(std::move(_previous));
        Engine::Debug::SetStderrEnabled(true);
    }
    std::vector<std::string> Logs;

private:
    Engine::Debug::Sink _previous;
};

TEST_F(LBScriptableObjectsTest, ReadsAPlayerAndRepairsWhatIsMissing) {
    // When Read is false the other columns are not looked at; the loop moves on after checking
    // that an error was given.
    struct Case {
        const char* Json;
        bool Read;
        int ID;
        const char* Name;
        const char* Country;
        int Stars;
        bool Logged;
    };
    // The ID is the one field that cannot be repaired: missing or given as text, the record is
    // refused. A missing or empty name is built from the ID, as in "Player 4", a missing country
    // becomes empty, and stars that are missing, negative or not whole become 0, so 2.5 is not
    // rounded to 2.
    const Case cases[] = {
        {R"({"ID": 4, "Name": "Aiko T.", "Country": "JP", "Stars": 6})", true, 4, "Aiko T.", "JP", 6, false},
        {R"({"ID": 4, "Country": "JP", "Stars": 6})", true, 4, "Player 4", "JP", 6, true},
        {R"({"ID": 4, "Name": "", "Country": "JP", "Stars": 6})", true, 4, "Player 4", "JP", 6, true},
        {R"({"ID": 4, "Name": "Aiko T.", "Stars": 6})", true, 4, "Aiko T.", "", 6, true},
        {R"({"ID": 4, "Name": "Aiko T.", "Country": "JP"})", true, 4, "Aiko T.", "JP", 0, true},
        {R"({"ID": 4, "Name": "Aiko T.", "Country": "JP", "Stars": -3})", true, 4, "Aiko T.", "JP", 0, true},
        {R"({"ID": 4, "Name": "Aiko T.", "Country": "JP", "Stars": 2.5})", true, 4, "Aiko T.", "JP", 0, true},
        {R"({"Name": "Aiko T.", "Country": "JP", "Stars": 6})", false, 0, "", "", 0, false},
        {R"({"ID": "4", "Name": "Aiko T."})", false, 0, "", "", 0, false},
        {R"([4])", false, 0, "", "", 0, false},
    };
    for (const Case& c : cases) {
        // The number of lines is checked per row, so lines from the row before must go.
        Logs.clear();
        std::string error;
        const std::optional<LBScriptableObjects> player =
            LBScriptableObjects::FromJson(nlohmann::json::parse(c.Json), error);
        ASSERT_EQ(player.has_value(), c.Read) << c.Json;
        if (!player) {
            EXPECT_FALSE(error.empty()) << c.Json;
            continue;
        }
        EXPECT_EQ(player->ID, c.ID) << c.Json;
        EXPECT_EQ(player->Name, c.Name) << c.Json;
        EXPECT_EQ(player->Country, c.Country) << c.Json;
        EXPECT_EQ(player->Stars, c.Stars) << c.Json;
        // Each repaired row has a single fault and must log exactly one line; a sound row logs
        // nothing.
        EXPECT_EQ(Logs.size(), c.Logged ? 1u : 0u) << c.Json;
    }
}

TEST_F(LBScriptableObjectsTest, TheRosterLoadsInIDOrderWithoutTheUnreadable) {
    EngineTests::TempFolder root("roster");
    const std::string folder = root.Path() + "/Scriptable Objects/LB Players";
    // The file names run against the IDs, a.json holding 3 and d.json holding 0, so sorting by
    // name would fail. The record without an ID and the one that is no JSON are left out while the
    // rest still load: IDs 0, 1 and 3.
    const std::pair<const char*, const char*> files[] = {
        {"a.json", R"({"ID": 3, "Name": "Cai", "Country": "CN", "Stars": 5})"},
        {"b.json", R"({"ID": 1, "Name": "Ana", "Country": "BR", "Stars": -2})"},
        {"c.json", R"({"Name": "No ID", "Country": "FR", "Stars": 1})"},
        {"d.json", R"({"ID": 0, "Name": "Seat", "Country": "", "Stars": 0})"},
        {"e.json", "not json"},
    };
    ASSERT_TRUE(Engine::Files::CreateDirectories(folder));
    for (auto [name, text] : files)
        ASSERT_TRUE(Engine::Files::WriteAtomic(folder + "/" + name, text)) << name;
    Engine::Resources::SetRoot(root.Path());
    LBScriptableObjects::RegisterAsset();
    const auto roster = LBScriptableObjects::LoadRoster();
    ASSERT_EQ(roster.size(), 3u);
    EXPECT_EQ(roster[0].ID, 0);
    EXPECT_EQ(roster[1].ID, 1);
    // The -2 in b.json is repaired as in a single read and does not cost the player its place.
    EXPECT_EQ(roster[1].Stars, 0);
    EXPECT_EQ(roster[2].Name, "Cai");
}

TEST_F(LBScriptableObjectsTest, TheShippedRosterHasMoreThanAHundredPlayers) {
    Engine::Resources::SetRoot(std::string(PRISMORY_SOURCE_DIR) + "/assets");
    LBScriptableObjects::RegisterAsset();
    const auto roster = LBScriptableObjects::LoadRoster();
    ASSERT_GE(roster.size(), 101u) << "the player's seat and at least 100 others";
    // The message is built only when the check fails, and then there is at least one line for
    // front() to return.
    EXPECT_TRUE(Logs.empty()) << Logs.front();
    for (std::size_t i = 0; i < roster.size(); ++i) {
        // In a sorted list this holds only if the IDs run from 0 without a gap or a duplicate.
        EXPECT_EQ(roster[i].ID, static_cast<int>(i));
        EXPECT_FALSE(roster[i].Name.empty());
        EXPECT_GE(roster[i].Stars, 0);
    }
}

} // namespace

namespace {

// The roster is written by its generator and checked in: running the generator again gives the
// very same files, so a hand edit or a drifted generator shows here.
TEST(LBRosterGenerator, WritesTheCheckedInRosterAgain) {
    // The generator writes here, so the checked-in files stay as they are during the comparison.
    EngineTests::TempFolder out("roster-gen");
    const std::string source = PRISMORY_SOURCE_DIR;
    // The quotes hold paths with spaces together. The script's output is thrown away, so a failed
    // run, or a machine without python3, shows only as a non-zero status.
    const std::string command = "python3 '" + source + "/tools/rostergen/generate_roster.py' --assets '" +
                                out.Path() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path shipped = source + "/assets/Scriptable Objects/LB Players";
    const std::filesystem::path written = out.Path() + "/Scriptable Objects/LB Players";
    // A directory is listed in no particular order; sets make the two lists comparable.
    std::set<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(shipped))
        names.insert(file.path().filename());
    std::set<std::string> again;
    for (const auto& file : std::filesystem::directory_iterator(written))
        again.insert(file.path().filename());
    // Compares the names first, so a file that is extra or missing on either side is reported even
    // though the loop below only walks the checked-in names.
    EXPECT_EQ(again, names);
    for (const std::string& name : names) {
        std::string a, b;
        ASSERT_TRUE(Engine::Files::ReadAll((shipped / name).string(), a));
        ASSERT_TRUE(Engine::Files::ReadAll((written / name).string(), b)) << name;
        EXPECT_EQ(a, b) << name;
    }
}

} // namespace
