// The level-end pictures as scripts/level-end takes them, through the real binary: each script
// runs to its end (its `expect` lines hold) and writes its screenshots.

#include "platform/TempFolder.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using EngineTests::TempFolder;

// Name is used three times: in the temporary folder's name, in the script's file name (relax runs
// level-end-relax.txt) and as the test's suffix, where GoogleTest accepts only letters, digits and
// underscores.
struct ScriptCase {
    const char* Name;
    const char* Arguments;
    std::vector<std::string> Pictures;
};

class LevelEndEffectsRun : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LevelEndEffectsRun, TheScriptRunsThroughAndTakesItsPictures) {
    const ScriptCase& c = GetParam();
    TempFolder dir(std::string("level-end-") + c.Name);
    const std::string data = std::string(PRISMORY_SOURCE_DIR) + "/tests/data/";
    std::string arguments = c.Arguments;
    // The token is 6 characters long and data already ends in a slash, so
    // "@DATA@level-end-two-stars.json" becomes the full path of that file in tests/data. Only the
    // first occurrence is replaced; arguments without the token pass through unchanged.
    if (const auto at = arguments.find("@DATA@"); at != std::string::npos) arguments.replace(at, 6, data);
    const Testing::GameRun run = Testing::RunGame(
        dir, "--seed 3 --size 540x960 --script " + data + "level-end-" + c.Name + ".txt " + arguments, true);
    // This check is fatal, so a run that failed is reported with its own output and the pictures
    // are not looked at.
    ASSERT_EQ(run.exitCode, 0) << run.output();
    for (const std::string& picture : c.Pictures) {
        std::error_code ec;
        EXPECT_GT(std::filesystem::file_size(dir.Path() + "/" + picture, ec), 0u) << picture;
    }
}

// The lambda names the instances relax, moves and fail; without it GoogleTest would number them.
INSTANTIATE_TEST_SUITE_P(
    Scripts, LevelEndEffectsRun,
    ::testing::Values(ScriptCase{"relax",
                                 "--mode relax --level 3",
                                 {"level-end-relax-confetti.png", "level-end-relax-praise.png"}},
                      ScriptCase{
                          "moves",
                          "--mode moves --level 3 --ads off --remote-config @DATA@level-end-two-stars.json",
                          {"level-end-moves-popping.png", "level-end-moves-stars.png"}},
                      ScriptCase{"fail",
                                 "--mode time --level 3 --ads off --show popup:LevelFail",
                                 {"level-end-fail-reason.png", "level-end-fail-buttons.png"}}),
    [](const auto& param) { return std::string(param.param.Name); });

} // namespace
