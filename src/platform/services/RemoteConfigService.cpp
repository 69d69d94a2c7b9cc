/*
 * Keeps the one remote configuration service of the process, creating a JSON one when none is set.
 */
#include "platform/services/RemoteConfigService.h"

#include "platform/services/JsonRemoteConfigService.h"

namespace Engine {

namespace {
std::shared_ptr<RemoteConfigService>& Slot() {
    static std::shared_ptr<RemoteConfigService> service;
    return service;
}
} // namespace

// Returns a share of the ownership, so a caller's service outlives a SetCurrent.
std::shared_ptr<RemoteConfigService> RemoteConfigService::Current() {
    if (!Slot()) Slot() = std::make_shared<JsonRemoteConfigService>("");
    return Slot();
}

void RemoteConfigService::SetCurrent(std::shared_ptr<RemoteConfigService> service) {
    Slot() = std::move(service);
}

} // namespace Engine
