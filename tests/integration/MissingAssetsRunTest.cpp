// The built game started without its resource tree.

#include "platform/TempFolder.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using EngineTests::TempFolder;
using Testing::GameRun;
using Testing::RunGame;

namespace {

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1 and an
// empty string gives 0.
std::size_t Lines(const std::string& text) {
    std::size_t n = 0;
    for (char c : text)
        n += c == '\n' ? 1 : 0;
    return n;
}

TEST(MissingAssetsRun, WithoutItsResourceTreeTheGameSaysSoOnceAndExitsWithTwo) {
    TempFolder dir("no-assets");
    // The folder and the file exist so that two of the cases can point at the wrong kind of thing;
    // "nowhere" is deliberately never created.
    std::filesystem::create_directories(dir / "empty");
    std::ofstream(dir / "file") << "not a folder";
    struct Case {
        const char* Name;
        std::string Args;
        const char* Why;
    };
    // Each case pairs a bad --assets value with the reason the message must give. The last one
    // swaps --frames for --validate-levels, so the level check has to refuse a bad tree in the
    // same way as a normal start.
    const Case cases[] = {
        {"no such folder", "--frames 5 --assets '" + (dir / "nowhere") + "'", "does not exist"},
        {"a file", "--frames 5 --assets '" + (dir / "file") + "'", "is not a folder"},
        {"a folder of something else", "--frames 5 --assets '" + (dir / "empty") + "'",
         "holds no 'Scriptable Objects/Levels'"},
        {"checking the levels", "--validate-levels --assets '" + (dir / "nowhere") + "'", "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const GameRun run = RunGame(dir, c.Args);
        EXPECT_EQ(run.exitCode, 2) << run.output();
        EXPECT_EQ(run.stdoutText, "");
        // With stdout empty and exactly one line on stderr, the three searches below must all
        // match that same line: the problem, its reason and the option that cures it.
        EXPECT_EQ(Lines(run.stderrText), 1u) << run.stderrText;
        EXPECT_NE(run.stderrText.find("no game assets"), std::string::npos) << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.Why), std::string::npos) << run.stderrText;
        EXPECT_NE(run.stderrText.find("--assets"), std::string::npos) << run.stderrText;
    }
}

// The counterpart of the refusals: the same option with the built tree must start the game, and
// the quit message repeats the 5 given to --frames.
TEST(MissingAssetsRun, TheBuiltTreeStillStartsTheGame) {
    TempFolder dir("with-assets");
    const GameRun run = RunGame(dir, std::string("--frames 5 --assets '") + PRISMORY_BINARY_DIR + "/assets'");
    EXPECT_EQ(run.exitCode, 0) << run.output();
    EXPECT_NE(run.output().find("Quit after 5 frames"), std::string::npos) << run.output();
}

} // namespace
