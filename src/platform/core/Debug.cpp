/*
 * Turns each message into one prefixed line and hands it to stderr, an open log file and a sink,
 * as far as each is enabled. The Log functions all end in Write, which shares one process-wide
 * state with the setters and holds its mutex while writing, so lines from different threads do not
 * mix. The sink is called last, outside the lock, and gets the level and the bare message without
 * the prefix.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <iostream>
#include <mutex>

namespace Engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    bool info = true;
    bool toStderr = true;
    Debug::Sink sink;
};

// Built on first use, so even the constructor of another static object can log.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}
} // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    Sink sink;
    std::string line;
    {
        std::lock_guard lock(s.mutex);
        // A dropped Info line reaches no receiver, the sink included.
        if (level == LogLevel::Info && !s.info) return;
        line = std::string(Prefix(level)) + std::string(message);
        if (s.toStderr) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
            std::fflush(stderr);
        }
        if (s.file != nullptr) {
            std::fwrite(line.data(), 1, line.size(), s.file);
            std::fputc('\n', s.file);
            std::fflush(s.file);
        }
        // Copied under the lock and called after it, so a sink may call SetSink or SetInfoEnabled
        // without locking this non-recursive mutex twice.
        sink = s.sink;
    }
    if (sink) sink(level, std::string(message));
}

std::string Debug::FormatQualified(std::string_view fullName, std::string_view message) {
    std::string out = "<";
    out += fullName;
    out += ">: ";
    out += message;
    return out;
}

std::string Debug::FormatTyped(std::string_view typeName, std::string_view message) {
    std::string out(typeName);
    out += ' ';
    out += message;
    return out;
}

bool Debug::OpenLogFile(const std::string& path, bool truncate) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file goes first, so a failed open leaves no log file and an empty path.
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
        s.path.clear();
    }
    if (path.empty()) return true;
    // Binary mode keeps the line end a single byte on Windows too.
    s.file = std::fopen(path.c_str(), truncate ? "wb" : "ab");
    if (s.file == nullptr) return false;
    s.path = path;
    return true;
}

void Debug::CloseLogFile() {
    OpenLogFile("");
}

const std::string& Debug::LogFilePath() {
    return State().path;
}

void Debug::SetInfoEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().info = on;
}

bool Debug::InfoEnabled() {
    return State().info;
}

void Debug::SetStderrEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

// Hands back the replaced sink so that the caller can restore it later.
Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

} // namespace Engine
