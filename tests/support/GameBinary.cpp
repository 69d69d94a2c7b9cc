/*
 * Runs the built game through the shell with its two output streams sent to files in the given
 * folder, then gathers the exit code and both texts into a GameRun.
 */
#include "support/GameBinary.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace Testing {

std::vector<std::string> GameRun::StdoutLines() const {
    std::vector<std::string> lines;
    std::istringstream in(stdoutText);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

GameRun RunGame(const EngineTests::TempFolder& dir, const std::string& args, bool fromFolder) {
    const std::string out = dir / "stdout.txt", err = dir / "stderr.txt";
    std::string cmd = std::string(PRISMORY_BINARY_DIR) + "/prismory --headless --data-dir '" +
                      (dir / "data") + "' " + args + " >'" + out + "' 2>'" + err + "'";
    if (fromFolder) cmd = "cd '" + dir.Path() + "' && " + cmd;
    const int status = std::system(cmd.c_str());
    GameRun run;
    // -1 covers a shell that could not be started or was ended by a signal. Otherwise this is the
    // shell's exit code, which is 127 when the binary is not found.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.stdoutText = ReadFile(out);
    run.stderrText = ReadFile(err);
    return run;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace Testing
