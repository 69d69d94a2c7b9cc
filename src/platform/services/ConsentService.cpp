/*
 * Keeps one process-wide consent service and makes a local one when Current finds the slot empty,
 * so callers need no setup.
 */
#include "platform/services/ConsentService.h"

#include "platform/services/LocalConsentService.h"

namespace Engine {

namespace {
std::shared_ptr<ConsentService>& Slot() {
    static std::shared_ptr<ConsentService> service;
    return service;
}
} // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::NotRequired:
        return "NotRequired";
    case ConsentStatus::Required:
        return "Required";
    case ConsentStatus::Obtained:
        return "Obtained";
    case ConsentStatus::Refused:
        return "Refused";
    case ConsentStatus::Unknown:
        break;
    }
    return "Unknown";
}

// The reference can dangle once Set replaces the service, so fetch it again instead of keeping it.
ConsentService& ConsentService::Current() {
    if (!Slot()) Slot() = std::make_shared<LocalConsentService>();
    return *Slot();
}

void ConsentService::Set(std::shared_ptr<ConsentService> service) {
    Slot() = std::move(service);
}

} // namespace Engine
