#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// What the platform's services answer to the start-up dependency check.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

const char* DependencyStatusName(DependencyStatus status);

// The analytics service the game talks to: a dependency check at start-up, a collection switch, a
// session time-out and named events with one text parameter. The local implementation writes the
// events to a file; a production build puts a vendor's SDK behind the same calls.
class AnalyticsService {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    virtual ~AnalyticsService() = default;

    // Answers on the main thread, on a later frame.
    virtual void CheckAndFixDependencies(DependencyCallback callback) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
    // An empty parameter name sends the event without a parameter.
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;

    // Never null: a local service writing to the data folder until one is set.
    static AnalyticsService& Current();
    // Null goes back to a fresh local service.
    static void Set(std::shared_ptr<AnalyticsService> service);
};

} // namespace Engine
