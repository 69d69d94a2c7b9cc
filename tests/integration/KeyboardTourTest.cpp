// The game from the keyboard alone, through the real binary: Tab brings the focus ring out on the
// menu, the arrows take it to "All levels", Enter opens level selection and a level, the back key
// leaves them, and the settings popup opens and closes with the ring inside it. Every stop
// expects the text the screen shows; the scene dumps show where the ring was drawn.

#include "platform/TempFolder.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

using EngineTests::TempFolder;
using Testing::GameRun;

namespace {

constexpr const char* Now = "--seed 3 --now 2026-12-25T10:00:00";

// The screen rectangle of the first active object at `path` in a scene dump.
std::optional<nlohmann::json> Find(const nlohmann::json& node, const std::string& path) {
    if (node.is_object()) {
        if (node.value("path", "") == path && node.value("activeInHierarchy", false)) return node;
        for (const auto& [key, value] : node.items())
            if (auto found = Find(value, path)) return found;
    } else if (node.is_array()) {
        for (const auto& value : node)
            if (auto found = Find(value, path)) return found;
    }
    return std::nullopt;
}

// Whether the ring drawn in the dump surrounds the centre of the object at `path`.
bool RingAround(const TempFolder& dir, const std::string& dump, const std::string& path) {
    const nlohmann::json scene =
        nlohmann::json::parse(Testing::ReadFile(dir.Path() + "/" + dump), nullptr, false);
    const auto ring = Find(scene, "Main Canvas/Focus Ring");
    const auto target = Find(scene, path);
    if (!ring || !target) return false;
    const auto r = (*ring)["screenRect"], t = (*target)["screenRect"];
    const float cx = t[0].get<float>() + t[2].get<float>() / 2,
                cy = t[1].get<float>() + t[3].get<float>() / 2;
    return cx > r[0].get<float>() && cx < r[0].get<float>() + r[2].get<float>() && cy > r[1].get<float>() &&
           cy < r[1].get<float>() + r[3].get<float>();
}

TEST(KeyboardTour, MenuLevelsALevelAndTheSettingsAreReachedByKeysAlone) {
    TempFolder dir("keyboard-tour");
    const GameRun first = Testing::RunGame(dir, std::string(Now) + " --frames 60");
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;

    const std::vector<std::string> lines = {
        "wait 1", "expect Solve 6 levels", "dump 00-none.json", "key tab", "wait 0.2", "dump 01-menu.json",
        "screenshot 01-menu.png",
        // Down to the menu's last control and into level selection.
        "key down", "key down", "key down", "key down", "key down", "key down", "wait 0.2",
        "dump 02-all.json", "key enter", "wait 1", "expect Relax Mode", "key down", "wait 0.2",
        "dump 03-levels.json", "screenshot 03-levels.png",
        // A level, and back out of it twice.
        "key enter", "wait 4", "expect 14/20", "key back", "wait 1", "expect Relax Mode", "key back",
        "wait 1", "expect Solve 6 levels",
        // From the last control Tab comes round to the settings button.
        "key tab", "key enter", "wait 1", "expect Colour vision", "key down", "key down", "wait 0.2",
        "dump 04-settings.json", "screenshot 04-settings.png", "key back", "wait 1", "expect Solve 6 levels"};
    {
        std::ofstream script(dir.Path() + "/tour.txt");
        for (const std::string& line : lines)
            script << line << "\n";
    }
    const GameRun run = Testing::RunGame(dir, std::string(Now) + " --script tour.txt", true);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const nlohmann::json untouched =
        nlohmann::json::parse(Testing::ReadFile(dir.Path() + "/00-none.json"), nullptr, false);
    EXPECT_FALSE(Find(untouched, "Main Canvas/Focus Ring")) << "no ring before a key";
    EXPECT_TRUE(RingAround(dir, "01-menu.json", "Main Canvas/Main Menu Screen/Settings Button"));
    EXPECT_TRUE(RingAround(dir, "02-all.json", "Main Canvas/Main Menu Screen/Levels Button"));
    EXPECT_TRUE(
        RingAround(dir, "03-levels.json",
                   "Main Canvas/Level Selection Screen/Level List/Content/Buttons-Easy/Button: Level 1"));
    EXPECT_TRUE(RingAround(dir, "04-settings.json", "Main Canvas/Setting Popup/Card/Grouping Switch"));
}

} // namespace
