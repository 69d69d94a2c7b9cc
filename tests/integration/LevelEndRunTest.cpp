// The real binary through the popups that follow a level: the autoplayer taps "next" on the
// level-end popup of each Time level, as a player would.

#include "platform/TempFolder.h"
#include "save/RecordStream.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
    if (!Varnet::Save::RecordStream::Unwrap(bytes, text, error)) return nlohmann::json::value_t::discarded;
    return nlohmann::json::parse(text, nullptr, false);
}

} // namespace

TEST(LevelEndRun, AutoplayGoesThroughThreeLevelEndPopupsOfTimeModeByItself) {
    TempFolder dir("level-end-autoplay");
    const GameRun run = Testing::RunGame(dir, "--seed 3 --mode time --level 1 --ads instant --autoplay 3");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<std::string> lines = run.StdoutLines();
    ASSERT_EQ(lines.size(), 3u) << run.stdoutText << run.stderrText;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("level " + std::to_string(i + 1) + " ", 0), 0u) << lines[i];
    const nlohmann::json save = ReadSave(dir / "data/MySaveData.dat");
    ASSERT_FALSE(save.is_discarded());
    EXPECT_EQ(save.value("LevelsUnlockedChallenge", 0), 4);
    ASSERT_TRUE(save.contains("ChallengeModeStars") && save["ChallengeModeStars"].is_array());
    for (int level = 0; level < 3; ++level)
        EXPECT_GT(save["ChallengeModeStars"][level].get<int>(), 0) << "level " << level + 1;
    EXPECT_EQ(save["ChallengeModeStars"][3].get<int>(), 0) << "level 4 was not played";
    EXPECT_EQ(save.value("LevelsUnlocked", 0), 1) << "Relax was not played";
}
