#pragma once

#include "platform/TempFolder.h"

#include <string>
#include <vector>

namespace Testing {

// One run of the built game, headless, as CI and the demos start it.
struct GameRun {
    int exitCode = -1;
    std::string stdoutText;
    std::string stderrText; // the log lines go here
    // Both streams, for messages that may be on either.
    std::string output() const { return stdoutText + stderrText; }
    std::vector<std::string> StdoutLines() const;
};

// Runs `prismory --headless --data-dir <dir>/data <args>`; with `fromFolder` the working folder is
// `dir`, so what a script writes by relative name lands there.
GameRun RunGame(const EngineTests::TempFolder& dir, const std::string& args, bool fromFolder = false);

std::string ReadFile(const std::string& path);

} // namespace Testing
