#pragma once

#include "platform/core/SceneStatic.h"

#include <functional>
#include <vector>

namespace Engine {

// Answers of the outside services, handed to the main thread. A service that answers later posts
// its callback here; the frame loop runs every posted callback at the start of the next frame,
// before the fixed steps, so no answer ever arrives inside the call that asked for it. The queue
// belongs to a run: callbacks still waiting when a run ends are dropped with it.
class ServiceCallbacks {
public:
    static void Post(std::function<void()> callback);
    // Runs what was posted before this call; callbacks posted while running wait for the next.
    static void RunPending();
    static std::size_t PendingCount();

private:
    static inline LaunchStatic<std::vector<std::function<void()>>> _Pending;
};

} // namespace Engine
