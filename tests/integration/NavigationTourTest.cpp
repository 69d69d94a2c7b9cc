// The whole game navigated by finger and back key, through the real binary: the second launch's
// menu, level selection and a locked mode's note, a level and back out of it, the settings popup
// (sound off, grouping on, another theme) and the exit confirmation. Every step expects the text
// the screen shows and leaves a screenshot.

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

constexpr const char* Now = "--seed 3 --now 2026-12-25T10:00:00";

nlohmann::json ReadSave(const TempFolder& dir) {
    const std::string raw = Testing::ReadFile(dir.Path() + "/data/MySaveData.dat");
    const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
    std::string text, error;
    if (!Varnet::Save::RecordStream::Unwrap(bytes, text, error)) return nlohmann::json::value_t::discarded;
    return nlohmann::json::parse(text, nullptr, false);
}

TEST(NavigationTour, EveryScreenIsReachedByFingerAndBackKeyAndTheSettingsAreKept) {
    TempFolder dir("navigation-tour");
    // The first launch plays the newest Relax level at once.
    const GameRun first = Testing::RunGame(dir, std::string(Now) + " --frames 60");
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;

    const std::vector<std::string> lines = {
        "wait 1", "expect Solve 6 levels", "screenshot 01-menu.png",
        // Level selection, and the note of a mode still locked.
        "tapon All levels", "wait 1", "expect Relax Mode", "screenshot 02-levels.png", "tapon Time", "wait 1",
        "expect to unlock Time Mode", "screenshot 03-locked.png", "tapon OK", "wait 1",
        // A level, and back out of it twice: to the list, then to the menu.
        "tapon Level 1", "wait 4", "expect 14/20", "screenshot 04-level.png", "key back", "wait 1",
        "expect Relax Mode", "key back", "wait 1", "expect Solve 6 levels",
        // The settings.
        "tapon Settings Button", "wait 1", "expect Colour vision", "tapon Sound Switch",
        "tapon Grouping Switch", "tapon Theme 3 Button", "wait 0.5", "screenshot 05-settings.png",
        "tapon Done", "wait 1",
        // Back on the menu asks before leaving; "Keep playing" stays.
        "key back", "wait 1", "expect Leave Prismory?", "screenshot 06-exit.png", "tapon Keep playing",
        "wait 1", "expect Solve 6 levels"};
    {
        std::ofstream script(dir.Path() + "/tour.txt");
        for (const std::string& line : lines)
            script << line << "\n";
    }
    const GameRun run = Testing::RunGame(dir, std::string(Now) + " --script tour.txt", true);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const char* shot :
         {"01-menu.png", "02-levels.png", "03-locked.png", "04-level.png", "05-settings.png", "06-exit.png"})
        EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/" + shot)) << shot;

    const nlohmann::json save = ReadSave(dir);
    ASSERT_FALSE(save.is_discarded());
    EXPECT_EQ(save.value("GameSoundsEnabled", true), false);
    EXPECT_EQ(save.value("GroupingEnabled", false), true);
    const nlohmann::json prefs =
        nlohmann::json::parse(Testing::ReadFile(dir.Path() + "/data/prefs.json"), nullptr, false);
    ASSERT_FALSE(prefs.is_discarded());
    EXPECT_EQ(prefs["isSound"].value("int", -1), 0);
}

} // namespace
