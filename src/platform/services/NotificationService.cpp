/*
 * Keeps the one notification service of the process, creating a local one when it is asked for and
 * none is set.
 */
#include "platform/services/NotificationService.h"

#include "platform/services/LocalNotificationService.h"

namespace Engine {

namespace {
std::shared_ptr<NotificationService>& Slot() {
    static std::shared_ptr<NotificationService> service;
    return service;
}
} // namespace

// The reference does not own the service, so don't keep it across Set.
NotificationService& NotificationService::Current() {
    if (!Slot()) Slot() = std::make_shared<LocalNotificationService>();
    return *Slot();
}

void NotificationService::Set(std::shared_ptr<NotificationService> service) {
    Slot() = std::move(service);
}

} // namespace Engine
