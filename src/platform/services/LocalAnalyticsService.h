#pragma once

#include "platform/services/AnalyticsService.h"

#include <functional>
#include <string>

namespace Engine {

// The analytics service of this machine: every event becomes one JSON line
//   {"time":"2026-03-01T12:00:00","name":"Level_0001","parameter":{"Action":"Start"}}
// appended to analytics.jsonl in the data folder (the time is the game's clock). A file that cannot
// be written is reported once per service; later events still try, and still reach LineWritten.
class LocalAnalyticsService : public AnalyticsService {
public:
    // Every line the service produces, in order, whether or not the file took it (an uploader
    // hangs here). Empty: nobody listens.
    static inline std::function<void(const std::string&)> LineWritten;

    // An empty path means "analytics.jsonl" in the data folder at the time of each event.
    explicit LocalAnalyticsService(std::string path = {});

    void CheckAndFixDependencies(DependencyCallback callback) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetSessionTimeoutDuration(double seconds) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;

    // What the next dependency check answers (Available unless set).
    void SetDependencyStatus(DependencyStatus status) { _Status = status; }
    bool CollectionEnabled() const { return _Collecting; }
    double SessionTimeout() const { return _SessionTimeout; }
    std::string Path() const;

    // The line for one event at `time` ("YYYY-MM-DDTHH:MM:SS").
    static std::string Line(const std::string& time, const std::string& name,
                            const std::string& parameterName, const std::string& parameterValue);

private:
    std::string _Path;
    DependencyStatus _Status = DependencyStatus::Available;
    bool _Collecting = true;
    double _SessionTimeout = 1800.0;
    bool _ReportedFailure = false;
};

} // namespace Engine
