/*
 * Collects callbacks under a mutex and runs them in posting order when RunPending takes the whole
 * batch.
 */
#include "platform/core/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

namespace {
std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}
} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    // Calling an empty function would throw later, inside RunPending.
    if (!work) return;
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(work));
}

std::size_t MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueMutex());
        // The swap leaves the shared queue empty, so work posted by a handler lands in the next
        // batch.
        batch.swap(Queue());
    }
    // Run outside the lock: a handler may post again, or start another request.
    for (auto& work : batch)
        work();
    return batch.size();
}

std::size_t MainThreadQueue::PendingCount() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

void MainThreadQueue::Clear() {
    // Outlives the lock, so destructors of captured objects run after the mutex is released.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(QueueMutex());
        dropped.swap(Queue());
    }
}

} // namespace Engine
