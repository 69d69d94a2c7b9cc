#pragma once

#include "platform/services/RemoteConfigInfo.h"
#include "platform/services/RemoteConfigValue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {

// The remote configuration service the game talks to: defaults registered by the game, one fetch
// that activates the values it got, typed look-ups. Everything is on the main thread; the fetch
// finishes on a later frame.
class RemoteConfigService {
public:
    enum class TaskStatus { Completed, Faulted, Cancelled };
    using FetchCallback = std::function<void(TaskStatus)>;

    virtual ~RemoteConfigService() = default;

    // Replaces the table of defaults (key → JSON value).
    virtual void SetDefaults(std::map<std::string, nlohmann::json> defaults) = 0;
    // Fetches and, on success, activates: from then on GetValue gives the fetched values. The
    // callback runs once, on a later frame, whatever the outcome.
    virtual void FetchAndActivate(FetchCallback onDone) = 0;
    virtual RemoteConfigInfo Info() const = 0;
    // The activated fetched value, else the default, else the static false/0/"".
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;

    // The service the game uses; by default one with no source, whose fetches fail.
    static std::shared_ptr<RemoteConfigService> Current();
    static void SetCurrent(std::shared_ptr<RemoteConfigService> service);
};

} // namespace Engine
