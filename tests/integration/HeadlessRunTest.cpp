// Runs the real binary headless, as scripts and CI do.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int RunGame(const std::string& args) {
    std::string cmd = std::string(PRISMORY_BINARY_DIR) + "/prismory --headless " + args + " >/dev/null 2>&1";
    // This is the raw result of std::system, which on POSIX is a wait status and not the exit
    // code: an exit with 2 comes back as 512. Compare it only with 0.
    return std::system(cmd.c_str());
}

fs::path FreshDir(const std::string& name) {
    // The process id keeps test processes running side by side apart. The folder is removed but
    // not created, so the game has to make it itself.
    fs::path dir = fs::temp_directory_path() / ("prismory-it-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

} // namespace

TEST(IntegrationHeadlessRun, ExitsCleanlyAndLeavesPreferencesAndALog) {
    fs::path dir = FreshDir("basic");
    ASSERT_EQ(RunGame("--frames 120 --data-dir " + dir.string()), 0);
    EXPECT_TRUE(fs::exists(dir / "prefs.json"));
    EXPECT_TRUE(fs::exists(dir / "prismory.log"));
    EXPECT_NE(ReadFile(dir / "prismory.log").find("Quit after 120 frames"), std::string::npos);
    fs::remove_all(dir);
}

TEST(IntegrationHeadlessRun, SameSeedAndClockWriteIdenticalLogs) {
    fs::path a = FreshDir("a"), b = FreshDir("b");
    // The two runs differ only in their data folder, so the log must not contain that path or the
    // real time.
    const std::string common = " --frames 90 --seed 42 --now 2026-12-22T09:30:00";
    ASSERT_EQ(RunGame("--data-dir " + a.string() + common), 0);
    ASSERT_EQ(RunGame("--data-dir " + b.string() + common), 0);
    std::string la = ReadFile(a / "prismory.log");
    // ReadFile gives an empty string for a missing file, so without this check two missing logs
    // would count as identical.
    EXPECT_FALSE(la.empty());
    EXPECT_EQ(la, ReadFile(b / "prismory.log"));
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(IntegrationHeadlessRun, BadOptionsAreRefusedWithANonZeroExit) {
    for (const char* args : {"--frames x", "--size 10", "--now yesterday", "--bogus"}) {
        SCOPED_TRACE(args);
        EXPECT_NE(RunGame(args), 0);
    }
}
