// The daily mission as a player meets it, through the real binary with the clock fixed: the menu of
// a second launch, six levels played to the reward, the claim, the countdown carried across
// restarts, a lost mission two days on, and the day after the last of a month.

#include "platform/TempFolder.h"
#include "save/RecordStream.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using EngineTests::TempFolder;
using Testing::GameRun;

namespace {

nlohmann::json ReadSave(const TempFolder& dir) {
    const std::string raw = Testing::ReadFile(dir.Path() + "/data/MySaveData.dat");
    const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
    std::string text, error;
    if (!Varnet::Save::RecordStream::Unwrap(bytes, text, error)) return nlohmann::json::value_t::discarded;
    return nlohmann::json::parse(text, nullptr, false);
}

// Runs a script of the given lines at the given moment; `expect` lines fail the run when the text
// is not on screen.
GameRun RunScript(const TempFolder& dir, const std::string& now, const std::vector<std::string>& lines) {
    {
        std::ofstream script(dir.Path() + "/script.txt");
        for (const std::string& line : lines)
            script << line << "\n";
    }
    return Testing::RunGame(dir, "--seed 3 --script script.txt --now " + now, true);
}

// A new player's first launch: it plays level 1 for a second, then quits.
void FirstLaunch(const TempFolder& dir, const std::string& now) {
    const GameRun run = Testing::RunGame(dir, "--seed 3 --frames 60 --now " + now);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
}

bool NonEmptyFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::file_size(path, ec) > 0 && !ec;
}

TEST(MainMenuRun, SixLevelsEarnTheMissionRewardAndTheClaimStartsTheNext) {
    TempFolder dir("menu-mission");
    ASSERT_NO_FATAL_FAILURE(FirstLaunch(dir, "2026-03-10T10:00:00"));

    GameRun run = RunScript(dir, "2026-03-10T10:00:00",
                            {"frames 3", "expect Solve 6 levels", "expect 0/6",
                             "expect Time left = 23 h : 59 m : 58 s", "wait 0.5", "screenshot menu-new.png",
                             "tapon No clock, no limit", "wait 1", "autoplay 6"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(NonEmptyFile(dir.Path() + "/menu-new.png"));
    EXPECT_EQ(ReadSave(dir).value("MissionLevels", -1), 6);

    run =
        RunScript(dir, "2026-03-10T10:30:00",
                  {"frames 3", "expect Reward Unlocked!", "expect Tap here to claim", "wait 0.5",
                   "screenshot menu-reward.png", "tapon Tap To Claim", "frames 30", "expect Collect 15 stars",
                   "expect 0/15", "expect Time left = 23 h : 59 m : 5", "screenshot menu-claimed.png"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(NonEmptyFile(dir.Path() + "/menu-reward.png"));
    const nlohmann::json save = ReadSave(dir);
    ASSERT_FALSE(save.is_discarded());
    EXPECT_EQ(save.value("PowerUpHint", -1), 2) << "one hint added to the one a new player has";
    EXPECT_EQ(save.value("MissionID", -1), 2);
    EXPECT_EQ(save.value("MissionActivitationTime", -1), 10 * 3600 + 30 * 60);
}

TEST(MainMenuRun, TheCountdownGoesOnAcrossLaunchesAndTwoDaysLaterTheNextMissionIsUp) {
    TempFolder dir("menu-countdown");
    ASSERT_NO_FATAL_FAILURE(FirstLaunch(dir, "2026-03-10T10:00:00"));
    GameRun run = RunScript(dir, "2026-03-10T14:00:00",
                            {"frames 3", "expect Solve 6 levels", "expect Time left = 19 h : 59 m : 5"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The next morning, an hour before the mission began.
    run = RunScript(dir, "2026-03-11T09:00:00", {"frames 3", "expect Time left = 59 m : 59 s"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    run = RunScript(
        dir, "2026-03-12T09:00:00",
        {"frames 3", "expect Collect 15 stars", "expect 0/15", "expect Time left = 23 h : 59 m : 59 s"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
}

TEST(MainMenuRun, AMissionStartedLateOnTheLastDayOfAMonthGoesOnIntoTheFirstOfTheNext) {
    const struct {
        const char* Closed;
        const char* Opened;
    } cases[] = {
        {"2027-01-31T23:00:00", "2027-02-01T00:30:00"},
        {"2027-02-28T23:00:00", "2027-03-01T00:30:00"},
        {"2026-12-31T23:00:00", "2027-01-01T00:30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Opened);
        TempFolder dir("menu-month-end");
        ASSERT_NO_FATAL_FAILURE(FirstLaunch(dir, c.Closed));
        // Started at 23:00, a second played: 22 h 30 m of the day are left at 00:30.
        const GameRun run = RunScript(
            dir, c.Opened, {"frames 3", "expect Solve 6 levels", "expect Time left = 22 h : 29 m : 59 s"});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    }
}

TEST(MainMenuRun, AutoplayOnALaterLaunchStillGoesStraightToTheBoard) {
    TempFolder dir("menu-autoplay");
    ASSERT_NO_FATAL_FAILURE(FirstLaunch(dir, "2026-03-10T10:00:00"));
    const GameRun run = Testing::RunGame(dir, "--seed 3 --autoplay 1");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.StdoutLines().size(), 1u) << run.stdoutText;
    EXPECT_EQ(run.StdoutLines()[0].rfind("level 1  ", 0), 0u);
}

} // namespace
