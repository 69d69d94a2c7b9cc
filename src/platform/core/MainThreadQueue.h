#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// The one way back from a worker thread: work posted here from any thread runs on the main
// thread at the start of the next frame (Runtime::Step, before the fixed steps), in the order it
// was posted. Nothing of the game ever sees a worker thread's result any other way.
class MainThreadQueue {
public:
    // Safe from any thread.
    static void Post(std::function<void()> work);

    // Runs what was posted before this call; work posted while it runs waits for the next call.
    // Main thread only. Returns how many ran.
    static std::size_t RunPending();

    static std::size_t PendingCount();
    // Drops everything not yet run (a new Runtime starts with nothing left of the last one).
    static void Clear();
};

} // namespace Engine
