// Runs the real binary where progress cannot be saved: the run must not end as a success.

#include "platform/TempFolder.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SaveProblemRun, AReadOnlyDataFolderEndsTheRunWithAFailingExitCode) {
    EngineTests::TempFolder dir{"readonly"};
    const std::string data = dir / "data";
    fs::create_directories(data);
    ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
    // Root writes anywhere; the player does not, so the game runs as nobody there.
    std::string prefix;
    if (::geteuid() == 0) {
        if (Shell("command -v setpriv >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "setpriv is needed to drop root";
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    const std::string err = dir / "stderr.txt";
    const int code = Shell(prefix + PRISMORY_BINARY_DIR + "/prismory --headless --frames 30 --data-dir '" +
                           data + "' >/dev/null 2>'" + err + "'");
    const std::string log = Testing::ReadFile(err);
    EXPECT_EQ(code, 1) << log;
    EXPECT_NE(log.find("the save could not be written"), std::string::npos) << log;
    EXPECT_NE(log.find("save(s) of this run could not be written"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(data + "/MySaveData.dat"));
}

TEST(SaveProblemRun, AnEmptyDataFolderIsRefusedBeforeAnythingIsWritten) {
    EngineTests::TempFolder dir{"emptydir"};
    const std::string err = dir / "stderr.txt";
    // From inside the temporary folder, so a fallback to a relative folder would show up there.
    const int code = Shell("cd '" + dir.Path() + "' && HOME='" + dir.Path() + "' XDG_DATA_HOME='" +
                           dir.Path() + "' " + PRISMORY_BINARY_DIR +
                           "/prismory --headless --frames 1 --data-dir '' 2>'" + err + "' >/dev/null");
    EXPECT_EQ(code, 2);
    EXPECT_NE(Testing::ReadFile(err).find("--data-dir needs a folder"), std::string::npos);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"stderr.txt"});
}

} // namespace
