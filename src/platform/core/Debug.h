#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The one logging facility: every line goes to stderr and, once a log file is opened, to that
// file too. Tests can capture lines through a sink. Lines are written whole and flushed at once,
// so a crash never loses what was logged before it.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // "<{0}>: {1}" — the class's full name with its namespace, then the message.
    static std::string FormatQualified(std::string_view fullName, std::string_view message);
    // "{0} {1}" — the component's type name, then the message.
    static std::string FormatTyped(std::string_view typeName, std::string_view message);

    // Appends every following line to this file (created if missing). Empty path closes it.
    static bool OpenLogFile(const std::string& path, bool truncate = false);
    static void CloseLogFile();
    static const std::string& LogFilePath();

    // When false, Info lines are dropped (warnings and errors are always written).
    static void SetInfoEnabled(bool on);
    static bool InfoEnabled();
    // Silences stderr (the file and the sink still receive lines); tests keep their output clean.
    static void SetStderrEnabled(bool on);

    using Sink = std::function<void(LogLevel, const std::string&)>;
    // One extra receiver of every line, for tests; returns the previous one.
    static Sink SetSink(Sink sink);
};

} // namespace Engine
