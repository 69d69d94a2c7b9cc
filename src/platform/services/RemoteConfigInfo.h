#pragma once

#include "platform/core/DateTime.h"

#include <string>

namespace Engine {

// What the remote configuration service knows about its last fetch.
struct RemoteConfigInfo {
    enum class Status { NoFetchYet, Success, Failure, Pending };
    enum class FailureReason { None, Throttled, Error };

    Status LastFetchStatus = Status::NoFetchYet;
    FailureReason LastFetchFailureReason = FailureReason::None;
    DateTime FetchTime;        // of the last successful fetch
    DateTime ThrottledEndTime; // when Throttled: the first moment a fetch goes out again
    std::string LastError;     // when Error: why, for the log
};

} // namespace Engine
