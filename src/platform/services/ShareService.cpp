/*
 * Keeps the one share service of the process, creating a local one when none is set; references
 * from Current should not be kept across Set.
 */
#include "platform/services/ShareService.h"

#include "platform/services/LocalShareService.h"

namespace Engine {

namespace {
std::shared_ptr<ShareService>& Slot() {
    static std::shared_ptr<ShareService> service;
    return service;
}
} // namespace

ShareService& ShareService::Current() {
    if (!Slot()) Slot() = std::make_shared<LocalShareService>();
    return *Slot();
}

void ShareService::Set(std::shared_ptr<ShareService> service) {
    Slot() = std::move(service);
}

} // namespace Engine
