#pragma once

#include "platform/core/Application.h"
#include "platform/core/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

// What every harness shares: quiet logs, a scratch data folder, and an abort that names the broken
// invariant (libFuzzer keeps the input that caused it as the finding).
namespace Fuzz {

[[noreturn]] inline void Fail(std::string_view target, std::string_view what) {
    std::fprintf(stderr, "%.*s: invariant broken: %.*s\n", static_cast<int>(target.size()), target.data(),
                 static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void Check(bool holds, std::string_view target, std::string_view what) {
    if (!holds) Fail(target, what);
}

// A damaged input logs a line on every run; on stderr that would drown the fuzzer's own report.
inline void QuietLogs() {
    Engine::Debug::SetStderrEnabled(false);
    Engine::Debug::SetInfoEnabled(false);
}

// A folder of this process alone for the files a harness writes, in memory where the system has
// /dev/shm (each run writes a file, and that should not wear a disk). Emptied on every call.
inline std::string ScratchFolder(std::string_view target) {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    const std::filesystem::path dir =
        base / ("prismory-" + std::string(target) + "-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir, ignored);
    return dir.string();
}

// The same folder made the game's data folder, for the harnesses that load and save through it.
inline std::string ScratchDataFolder(std::string_view target) {
    std::string dir = ScratchFolder(target);
    Engine::Application::SetPersistentDataPath(dir);
    return dir;
}

// Empties the folder made above, keeping the folder itself.
inline void Clear(const std::string& dir) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

} // namespace Fuzz
