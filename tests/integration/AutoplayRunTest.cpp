// The real binary playing by itself: level lines on stdout, the save as a normal quit leaves it.

#include "platform/TempFolder.h"
#include "save/RecordStream.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

using EngineTests::TempFolder;

namespace {

struct GameRun {
    int exitCode = -1;
    std::vector<std::string> stdoutLines;
    std::string stderrText;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

GameRun RunGame(const TempFolder& dir, const std::string& args) {
    const std::string out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string cmd = std::string(PRISMORY_BINARY_DIR) + "/prismory --headless --seed 3 --data-dir '" +
                            (dir / "data") + "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(ReadFile(out));
    for (std::string line; std::getline(lines, line);)
        run.stdoutLines.push_back(line);
    run.stderrText = ReadFile(err);
    return run;
}

// The player record inside the save file, or a discarded value.
nlohmann::json ReadSave(const std::string& path) {
    const std::string raw = ReadFile(path);
    const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
    std::string text, error;
    if (!Varnet::Save::RecordStream::Unwrap(bytes, text, error)) return nlohmann::json::value_t::discarded;
    return nlohmann::json::parse(text, nullptr, false);
}

} // namespace

TEST(AutoplayRun, PlaysThreeLevelsPrintsALineForEachAndSavesTheUnlock) {
    TempFolder dir("autoplay-3");
    const GameRun run = RunGame(dir, "--autoplay 3");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::regex format(R"(level (\d+)  (\d+)x(\d+)  (\d+) pieces  (\d+) moves  \d+\.\d s)");
    ASSERT_EQ(run.stdoutLines.size(), 3u) << run.stderrText;
    for (std::size_t i = 0; i < run.stdoutLines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(run.stdoutLines[i], m, format)) << run.stdoutLines[i];
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(i) + 1) << run.stdoutLines[i];
        EXPECT_EQ(std::stoi(m[4]), std::stoi(m[2]) * std::stoi(m[3])) << run.stdoutLines[i];
        EXPECT_GT(std::stoi(m[5]), 0) << run.stdoutLines[i];
    }
    const nlohmann::json save = ReadSave(dir / "data/MySaveData.dat");
    ASSERT_FALSE(save.is_discarded());
    EXPECT_EQ(save.value("LevelsUnlocked", 0), 4);
}

TEST(AutoplayRun, AFrameBudgetDoesNotCutItShort) {
    TempFolder dir("autoplay-budget");
    const GameRun run = RunGame(dir, "--autoplay 1 --frames 5");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.stdoutLines.size(), 1u) << run.stderrText;
    EXPECT_EQ(run.stdoutLines[0].rfind("level 1  ", 0), 0u) << run.stdoutLines[0];
}

TEST(AutoplayRun, IsRefusedTogetherWithAScript) {
    TempFolder dir("autoplay-script");
    std::ofstream(dir / "s.txt") << "frames 3\n";
    const GameRun run = RunGame(dir, "--autoplay 1 --script '" + (dir / "s.txt") + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.stdoutLines.empty());
    EXPECT_NE(run.stderrText.find("--autoplay and --script cannot be used together"), std::string::npos)
        << run.stderrText;
}
