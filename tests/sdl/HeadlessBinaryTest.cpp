// Runs the real binary headless with scripts and screenshots, as CI and the demos do.

#include "platform/TempFolder.h"
#include "platform/render/Texture.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

using EngineTests::TempFolder;
using Testing::GameRun;
using Testing::RunGame;

namespace {

// Each test works in its own temporary folder, hands RunGame a command line and judges the run
// from outside, by its exit code, its printed output and the files it leaves. Write puts a script
// on disk; its stream is a temporary, so the file is flushed and closed before the game is
// started. The "Quit after N frames" line is the measure of how long a run lasted, and its absence
// shows that the run never got going.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

} // namespace

TEST(HeadlessBinary, WritesTheLastFrameAsAPngOfTheScreenSize) {
    TempFolder dir("bin-shot");
    GameRun run = RunGame(dir, "--frames 10 --size 270x480 --screenshot '" + (dir / "x.png") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output();
    auto shot = Engine::Texture::LoadPng(dir / "x.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 270);
    EXPECT_EQ(shot->height(), 480);
}

TEST(HeadlessBinary, AScriptRunsToItsEndTakingScreenshotsAndDumps) {
    TempFolder dir("bin-script");
    Write(dir / "flow.txt", "# open and look\ntap 100 100\nwait 0.1\nscreenshot " + (dir / "mid.png") +
                                "\ndrag 10 10 200 300 0.2\ndump " + (dir / "scene.json") +
                                "\nlog flow done\n");
    GameRun run = RunGame(dir, "--size 200x320 --script '" + (dir / "flow.txt") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output();
    EXPECT_NE(Engine::Texture::LoadPng(dir / "mid.png"), nullptr);
    std::ifstream dump(dir / "scene.json");
    // With exceptions turned off, a missing or broken dump gives a discarded value, which the next
    // line reports as a plain test failure.
    nlohmann::json scene = nlohmann::json::parse(dump, nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    EXPECT_TRUE(scene.contains("objects"));
    // tap 2 + wait 6 + drag (12 + 2) frames; the script alone decides the length.
    EXPECT_NE(run.output().find("script: flow done"), std::string::npos);
    // The screenshot, dump and log commands add no frames: 2 + 6 + 14 = 22.
    EXPECT_NE(run.output().find("Quit after 22 frames"), std::string::npos) << run.output();
}

TEST(HeadlessBinary, FramesCanOnlyLengthenAScript) {
    TempFolder dir("bin-longer");
    Write(dir / "short.txt", "frames 3\n");
    GameRun run = RunGame(dir, "--frames 30 --script '" + (dir / "short.txt") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output();
    // The script needs 3 frames and the option asks for 30, so the larger number wins.
    EXPECT_NE(run.output().find("Quit after 30 frames"), std::string::npos) << run.output();
}

TEST(HeadlessBinary, ScriptMistakesStopTheRunBeforeItStartsAndNameTheirLines) {
    TempFolder dir("bin-bad");
    Write(dir / "bad.txt", "tap 1 2\n\nswipe 1 2\nwait x\n");
    GameRun run = RunGame(dir, "--script '" + (dir / "bad.txt") + "'");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output().find("bad.txt:3: unknown command 'swipe'"), std::string::npos) << run.output();
    EXPECT_NE(run.output().find("bad.txt:4: bad number 'x'"), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find("Quit after"), std::string::npos) << "the game must not have run";

    GameRun missing = RunGame(dir, "--script '" + (dir / "none.txt") + "'");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.output().find("none.txt"), std::string::npos);
}

TEST(HeadlessBinary, AFailingScriptCommandFailsTheRun) {
    TempFolder dir("bin-fail");
    // The folder in this path is never created, so the screenshot cannot be written.
    Write(dir / "fail.txt", "frames 2\nscreenshot " + (dir / "no folder/x.png") + "\nframes 100\n");
    GameRun run = RunGame(dir, "--script '" + (dir / "fail.txt") + "'");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output().find("fail.txt:2: cannot write the screenshot"), std::string::npos)
        << run.output();
    // The two frames before the failing command have run; the 100 after it must not.
    EXPECT_NE(run.output().find("Quit after 2 frames"), std::string::npos) << run.output();
}
