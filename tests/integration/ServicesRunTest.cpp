// The outside services of a headless run as a player's launches leave them in the data folder.

#include "platform/TempFolder.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Parses the log as one JSON document per line, in file order. A line that does not parse, a blank
// one included, throws and so fails the calling test; an empty text gives an empty list.
std::vector<nlohmann::json> AnalyticsLines(const EngineTests::TempFolder& dir) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(Testing::ReadFile(dir / "data/analytics.jsonl"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// "Name" or "Name Parameter=Value", for comparing sequences at a glance.
std::vector<std::string> Names(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> names;
    for (const auto& line : lines) {
        std::string name = line["name"];
        // The default JSON object iterates its keys in sorted order, so the built name does not
        // depend on the order they were written in. Both "name" and "parameter" must be present,
        // and a parameter value that is not a string throws here. An event with an empty parameter
        // object yields its bare name, such as "Start".
        for (const auto& [key, value] : line["parameter"].items())
            name += " " + key + "=" + value.get<std::string>();
        names.push_back(name);
    }
    return names;
}

// The search resumes one character after each hit, so overlapping occurrences count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(ServicesRun, AFirstLaunchLogsItsEventsAndLeavesSevenRemindersAtTheirHours) {
    EngineTests::TempFolder dir("services-run");
    // The run must outlast both moments at which reminders are set: five are set 5 s after the
    // start and two more at 300 s, so 302 seconds covers them all.
    const Testing::GameRun run = Testing::RunGame(dir, "--now 2026-03-01T12:00:00 --seed 3 --seconds 302");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const std::vector<nlohmann::json> lines = AnalyticsLines(dir);
    EXPECT_EQ(Names(lines),
              (std::vector<std::string>{"Session_start_first", "Level_0001 Action=Start", "Start"}));
    // The clock moves on during the run, as the reminder times below show, so equal stamps mean
    // that every event was logged within the first second.
    for (const auto& line : lines)
        EXPECT_EQ(line["time"], "2026-03-01T12:00:00");

    const nlohmann::json reminders =
        nlohmann::json::parse(Testing::ReadFile(dir / "data/notifications.json"))["notifications"];
    std::vector<std::string> seen;
    // The integer division drops any part of an hour; the arrival time beside it is what pins the
    // exact second.
    for (const auto& r : reminders)
        seen.push_back(r["body"].get<std::string>() + " " +
                       std::to_string(r["delaySeconds"].get<int>() / 3600) + "h " +
                       r["arrivesAt"].get<std::string>());
    // Arrival is the moment of setting plus the delay: 12:00:05 plus 8 h gives 20:00:05, while the
    // last two are set at 12:05:00, so 1 h gives 13:05:00.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Play and relax 8h 2026-03-01T20:00:05",
                        "New levels waiting for you 24h 2026-03-02T12:00:05",
                        "Sit back and enjoy 48h 2026-03-03T12:00:05",
                        "Get smarter everyday 72h 2026-03-04T12:00:05",
                        "Train your brain 168h 2026-03-08T12:00:05",
                        "Relax your mind 1h 2026-03-01T13:05:00",
                        "Challenge yourself 3h 2026-03-01T15:05:00",
                    }));
}

TEST(ServicesRun, APlayedLevelLogsOneLevelLinePerAction) {
    EngineTests::TempFolder dir("services-level");
    const Testing::GameRun run = Testing::RunGame(dir, "--now 2026-03-01T12:00:00 --seed 3 --autoplay 1");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<std::string> level;
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test.
    for (const std::string& name : Names(AnalyticsLines(dir)))
        if (name.rfind("Level_", 0) == 0) level.push_back(name);
    // Autoplay lets the game run on after its level, so the next level has started by the quit.
    EXPECT_EQ(level, (std::vector<std::string>{"Level_0001 Action=Start", "Level_0001 Action=Pass",
                                               "Level_0002 Action=Start"}));
}

TEST(ServicesRun, ALaunchFromTheDayReminderLogsTheClickAndCancelsTheOldSet) {
    EngineTests::TempFolder dir("services-opened");
    // Six seconds take the first launch past the 5 s mark, so there is a stored set for the second
    // launch to cancel.
    ASSERT_EQ(Testing::RunGame(dir, "--now 2026-03-01T12:00:00 --seconds 6").exitCode, 0);
    const Testing::GameRun run =
        Testing::RunGame(dir, "--now 2026-03-02T09:00:00 --frames 30 --opened-from 24_Hour");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<std::string> names = Names(AnalyticsLines(dir));
    // Counted rather than merely looked for, so a click logged twice would fail as well.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Notification_Click Action=24_Hour"), 1);
    EXPECT_NE(run.stderrText.find("Notification_Click"), std::string::npos);
    // Cancelled on the second launch, and its own set not yet due (5 s after start).
    const nlohmann::json reminders =
        nlohmann::json::parse(Testing::ReadFile(dir / "data/notifications.json"))["notifications"];
    EXPECT_TRUE(reminders.empty()) << reminders.dump();
}

TEST(ServicesRun, AnUnknownReminderIsRefusedByName) {
    EngineTests::TempFolder dir("services-unknown");
    const Testing::GameRun run = Testing::RunGame(dir, "--frames 1 --opened-from 25_Hour");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("--opened-from needs a reminder id"), std::string::npos) << run.stderrText;
}

TEST(ServicesRun, AnAnalyticsFileThatCannotBeWrittenIsReportedOnceAndThePlayGoesOn) {
    EngineTests::TempFolder dir("services-unwritable");
    // A folder under the file's own name makes opening it for writing fail even for root, whom
    // permission bits would not stop.
    std::filesystem::create_directories(dir / "data/analytics.jsonl");
    const Testing::GameRun run = Testing::RunGame(dir, "--seed 3 --autoplay 1");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    // A played level logs several events, so a count of one shows that the warning is not repeated
    // for each failed write.
    EXPECT_EQ(Count(run.stderrText, "Analytics: cannot write"), 1) << run.stderrText;
    EXPECT_NE(run.stdoutText.find("level 1 "), std::string::npos) << run.stdoutText;
}

TEST(ServicesRun, ADamagedReminderFileIsSetAsideAndReplaced) {
    EngineTests::TempFolder dir("services-damaged");
    std::filesystem::create_directories(dir / "data");
    // The array and the object are left open, so the text cannot parse. The parent folder is
    // created first because a file stream does not create folders.
    std::ofstream(dir / "data/notifications.json") << "{\"notifications\": [1, 2";
    const Testing::GameRun run = Testing::RunGame(dir, "--now 2026-03-01T12:00:00 --seconds 6");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("is damaged"), std::string::npos) << run.stderrText;
    bool setAside = false;
    // Only the prefix is compared, which leaves the rest of the name after "damaged-" open.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
        setAside = setAside || entry.path().filename().string().rfind("notifications.json.damaged-", 0) == 0;
    EXPECT_TRUE(setAside);
    const nlohmann::json reminders =
        nlohmann::json::parse(Testing::ReadFile(dir / "data/notifications.json"))["notifications"];
    // The five set at 5 s; a run of 6 seconds ends long before the other two are set at 300 s.
    EXPECT_EQ(reminders.size(), 5u);
}

TEST(ServicesRun, WithConsentRequiredTheGameWaitsForTheAnswer) {
    EngineTests::TempFolder dir("services-consent");
    // Nothing answers the form here; the run ends by its frame count, which is why it still exits
    // with 0.
    const Testing::GameRun run = Testing::RunGame(dir, "--frames 60 --consent required");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Still on the consent form: no level has started.
    EXPECT_FALSE(std::filesystem::exists(dir / "data/analytics.jsonl"));
}
