/*
 * Queues callbacks and runs them later in the order they were posted.
 */
#include "platform/services/ServiceCallbacks.h"

#include <utility>

namespace Engine {

void ServiceCallbacks::Post(std::function<void()> callback) {
    if (callback) _Pending->push_back(std::move(callback));
}

void ServiceCallbacks::RunPending() {
    if (_Pending->empty()) return;
    std::vector<std::function<void()>> batch;
    // Emptied before running, since a callback that posts would otherwise grow the vector being
    // walked.
    batch.swap(_Pending.Get());
    for (auto& callback : batch)
        callback();
}

std::size_t ServiceCallbacks::PendingCount() {
    return _Pending->size();
}

} // namespace Engine
