// Level 1 on a fresh install played by the real binary, headless, from the scripts in tests/data:
// once with the keyboard alone, once by taps alone with tap-to-place on. Each ends by expecting
// the next level's caption, which only a solved level 1 brings.

#include "platform/TempFolder.h"
#include "platform/render/Texture.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using EngineTests::TempFolder;
using Testing::GameRun;

namespace {

struct ScriptRun {
    const char* Name;
    const char* Script;
    const char* Prefs; // prefs.json before launch, or none
    std::vector<const char*> Shots;
};

class Level1ScriptTest : public testing::TestWithParam<ScriptRun> {};

TEST_P(Level1ScriptTest, TheScriptSolvesLevelOneAndTheNextLevelOpens) {
    const ScriptRun& run = GetParam();
    TempFolder dir(std::string("level1-") + run.Name);
    if (run.Prefs != nullptr) {
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data/prefs.json") << run.Prefs;
    }
    const std::string script = std::string(PRISMORY_SOURCE_DIR) + "/tests/data/" + run.Script;
    GameRun game = Testing::RunGame(dir, "--seed 3 --script '" + script + "'", true);
    ASSERT_EQ(game.exitCode, 0) << game.output();
    for (const char* shot : run.Shots)
        EXPECT_NE(Engine::Texture::LoadPng(dir / shot), nullptr) << shot;
}

std::string Name(const testing::TestParamInfo<ScriptRun>& info) {
    return info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Level1ScriptTest,
    testing::Values(
        ScriptRun{"Keyboard", "level1-keyboard.txt", nullptr, {"keyboard-tray.png", "keyboard-board.png"}},
        ScriptRun{"Taps", "level1-taps.txt", R"({"Tap_To_Place": {"int": 1}})", {"taps-lift.png"}}),
    Name);

} // namespace
