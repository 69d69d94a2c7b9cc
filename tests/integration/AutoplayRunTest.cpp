// The real binary playing by itself: level lines on stdout, the save as a normal quit leaves it.

#include "platform/TempFolder.h"
#include "save/RecordStream.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

using EngineTests::TempFolder;
using Testing::GameRun;
using Testing::ReadFile;

namespace {

// The player record inside the save file, or a discarded value.
nlohmann::json ReadSave(const std::string& path) {
    const std::string raw = ReadFile(path);
    const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
    std::string text, error;
    // Unwrap takes the JSON text out of the save's container. A failure here and a parse failure
    // below both give a discarded value, so callers need a single check.
    if (!Varnet::Save::RecordStream::Unwrap(bytes, text, error)) return nlohmann::json::value_t::discarded;
    // The last argument turns parse exceptions off.
    return nlohmann::json::parse(text, nullptr, false);
}

} // namespace

TEST(AutoplayRun, PlaysThreeLevelsPrintsALineForEachAndSavesTheUnlock) {
    TempFolder dir("autoplay-3");
    const GameRun run = Testing::RunGame(dir, "--seed 3 --autoplay 3");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The groups are the level, the two board sides, the pieces and the moves. The time has no
    // group, as only its form is checked.
    const std::regex format(R"(level (\d+)  (\d+)x(\d+)  (\d+) pieces  (\d+) moves  \d+\.\d s)");
    const std::vector<std::string> lines = run.StdoutLines();
    ASSERT_EQ(lines.size(), 3u) << run.stderrText;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, format)) << lines[i];
        // Lines must come in level order, with index 0 for level 1.
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(i) + 1) << lines[i];
        // The piece count must fill the board: a 2x3 level has to report 6.
        EXPECT_EQ(std::stoi(m[4]), std::stoi(m[2]) * std::stoi(m[3])) << lines[i];
        EXPECT_GT(std::stoi(m[5]), 0) << lines[i];
    }
    const nlohmann::json save = ReadSave(dir / "data/MySaveData.dat");
    ASSERT_FALSE(save.is_discarded());
    // Finishing levels 1 to 3 unlocks level 4. A missing field reads as 0 and fails.
    EXPECT_EQ(save.value("LevelsUnlocked", 0), 4);
}

TEST(AutoplayRun, AFrameBudgetDoesNotCutItShort) {
    TempFolder dir("autoplay-budget");
    // If the budget of 5 frames ended the run, the level's line would be missing.
    const GameRun run = Testing::RunGame(dir, "--seed 3 --autoplay 1 --frames 5");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<std::string> lines = run.StdoutLines();
    ASSERT_EQ(lines.size(), 1u) << run.stderrText;
    EXPECT_EQ(lines[0].rfind("level 1  ", 0), 0u) << lines[0];
}

TEST(AutoplayRun, IsRefusedTogetherWithAScript) {
    TempFolder dir("autoplay-script");
    std::ofstream(dir / "s.txt") << "frames 3\n";
    const GameRun run = Testing::RunGame(dir, "--seed 3 --autoplay 1 --script '" + (dir / "s.txt") + "'");
    EXPECT_EQ(run.exitCode, 2);
    // An empty stdout shows that no level was finished before the refusal.
    EXPECT_TRUE(run.StdoutLines().empty());
    EXPECT_NE(run.stderrText.find("--autoplay and --script cannot be used together"), std::string::npos)
        << run.stderrText;
}
