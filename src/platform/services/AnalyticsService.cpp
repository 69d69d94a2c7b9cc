/*
 * Holds the one analytics service in use, in a slot that starts empty and is filled with a local
 * service when first asked for.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/services/LocalAnalyticsService.h"

namespace Engine {

namespace {
std::shared_ptr<AnalyticsService>& Slot() {
    static std::shared_ptr<AnalyticsService> service;
    return service;
}
} // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    // A value outside the enumerators ends up with this name too.
    case DependencyStatus::UnavailableOther:
        break;
    }
    return "UnavailableOther";
}

AnalyticsService& AnalyticsService::Current() {
    // Checked on each call, because Set can empty the slot again.
    if (!Slot()) Slot() = std::make_shared<LocalAnalyticsService>();
    return *Slot();
}

void AnalyticsService::Set(std::shared_ptr<AnalyticsService> service) {
    Slot() = std::move(service);
}

} // namespace Engine
