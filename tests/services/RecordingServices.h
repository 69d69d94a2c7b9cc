#pragma once

#include "platform/services/AnalyticsService.h"
#include "platform/services/NotificationService.h"
#include "platform/services/ServiceCallbacks.h"

#include <string>
#include <vector>

namespace Testing {

// An analytics service that keeps what it was sent and answers its check when told to.
class RecordingAnalytics : public Engine::AnalyticsService {
public:
    struct Sent {
        std::string Name, ParameterName, ParameterValue;
        friend bool operator==(const Sent&, const Sent&) = default;
    };
    void CheckAndFixDependencies(DependencyCallback callback) override { Pending = std::move(callback); }
    void SetAnalyticsCollectionEnabled(bool enabled) override { Collecting = enabled; }
    void SetSessionTimeoutDuration(double seconds) override { Timeout = seconds; }
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override {
        Events.push_back({name, parameterName, parameterValue});
    }
    // The check answers now.
    void Answer(Engine::DependencyStatus status) {
        if (Pending) std::exchange(Pending, nullptr)(status);
    }

    DependencyCallback Pending;
    bool Collecting = false;
    double Timeout = 0.0;
    std::vector<Sent> Events;
};

// A notification service that keeps what was scheduled and cancelled, and answers its list on the
// next frame as the real one does.
class RecordingNotifications : public Engine::NotificationService {
public:
    struct Scheduled {
        Engine::NotificationContent Content;
        double DelaySeconds;
    };
    void Initialize() override { ++Initialized; }
    void GetPendingNotifications(PendingCallback callback) override {
        Engine::ServiceCallbacks::Post([callback, pending = PendingList] { callback(pending); });
    }
    void Cancel(const std::string& id) override { Cancelled.push_back(id); }
    std::string Schedule(const Engine::NotificationContent& content, double delaySeconds) override {
        Made.push_back({content, delaySeconds});
        return std::to_string(Made.size());
    }
    std::vector<std::string> Bodies() const {
        std::vector<std::string> bodies;
        for (const auto& s : Made)
            bodies.push_back(s.Content.Body);
        return bodies;
    }

    int Initialized = 0;
    std::vector<Engine::PendingNotification> PendingList;
    std::vector<std::string> Cancelled;
    std::vector<Scheduled> Made;
};

} // namespace Testing
