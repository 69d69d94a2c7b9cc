/*
 * Turns each logged event into one JSON line, appends it to a file and hands the same line to
 * LineWritten. LogEvent drives the work: it checks the collecting flag, builds the text with Line,
 * logs an excerpt, resolves the path and calls Append. A failed append does not stop the event; it
 * sets the flag that keeps the error from being logged again. The dependency check answers through
 * ServiceCallbacks::Post instead of calling back directly.
 */
#include "platform/services/LocalAnalyticsService.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/LogText.h"
#include "platform/services/ServiceCallbacks.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace Engine {

namespace {
constexpr const char* FileName = "analytics.jsonl";

// Appends the whole line in one write, so a line is either in the file or not.
bool Append(const std::string& path, const std::string& line, std::string& reason) {
    // Append mode creates the file when it is absent, and binary mode keeps the line end one byte
    // on every platform.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    const std::string text = line + "\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (!ok) reason = std::strerror(errno);
    // Closing flushes what is still buffered, so a full disk may show up only here. The test of ok
    // keeps the reason of an earlier failed fwrite.
    if (std::fclose(file) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    return ok;
}
} // namespace

LocalAnalyticsService::LocalAnalyticsService(std::string path) : _Path(std::move(path)) {}

std::string LocalAnalyticsService::Path() const {
    return _Path.empty() ? Application::PersistentDataPath() + "/" + FileName : _Path;
}

void LocalAnalyticsService::CheckAndFixDependencies(DependencyCallback callback) {
    if (!callback) return;
    // The status is copied now, so a later SetDependencyStatus does not change an answer already
    // posted.
    ServiceCallbacks::Post([callback = std::move(callback), status = _Status] { callback(status); });
}

void LocalAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    _Collecting = enabled;
}

void LocalAnalyticsService::SetSessionTimeoutDuration(double seconds) {
    _SessionTimeout = seconds;
}

std::string LocalAnalyticsService::Line(const std::string& time, const std::string& name,
                                        const std::string& parameterName, const std::string& parameterValue) {
    nlohmann::ordered_json line;
    line["time"] = time;
    line["name"] = name;
    // Set even without a parameter, so such an event still carries "parameter":{}.
    line["parameter"] = nlohmann::ordered_json::object();
    if (!parameterName.empty()) line["parameter"][parameterName] = parameterValue;
    // Bytes that are not UTF-8 are replaced rather than throwing: an event is never worth a crash.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::string& parameterName,
                                     const std::string& parameterValue) {
    // With collecting off the event is dropped whole: no log, no file line, no LineWritten.
    if (!_Collecting) return;
    const std::string line = Line(Clock::Now().ToString(), name, parameterName, parameterValue);
    Debug::Log("Analytics event: " + LogText::Excerpt(name, 80) +
               (parameterName.empty() ? std::string()
                                      : " (" + LogText::Excerpt(parameterName, 80) + ": " +
                                            LogText::Excerpt(parameterValue, 80) + ")"));
    const std::string path = Path();
    std::string reason;
    // Append stands first in the test, so it runs for every collected event; the flag silences
    // only the log.
    if (!Append(path, line, reason) && !_ReportedFailure) {
        _ReportedFailure = true;
        Debug::LogError("Analytics: cannot write '" + LogText::Excerpt(path, 1024) + "': " + reason +
                        "; the game goes on without its analytics file");
    }
    if (LineWritten) LineWritten(line);
}

} // namespace Engine
