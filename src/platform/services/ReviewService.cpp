/*
 * Names the review error codes and keeps the one review service of the process, creating a local
 * one when none is set.
 */
#include "platform/services/ReviewService.h"

#include "platform/services/LocalReviewService.h"

namespace Engine {

namespace {
std::shared_ptr<ReviewService>& Slot() {
    static std::shared_ptr<ReviewService> service;
    return service;
}
} // namespace

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
        return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    case ReviewErrorCode::InternalError:
        break;
    }
    // Shared by InternalError and any value outside the enum, so the caller never gets null.
    return "InternalError";
}

ReviewService& ReviewService::Current() {
    if (!Slot()) Slot() = std::make_shared<LocalReviewService>();
    return *Slot();
}

// Drops the slot's hold on the previous service, so references from Current may not outlive this
// call.
void ReviewService::Set(std::shared_ptr<ReviewService> service) {
    Slot() = std::move(service);
}

} // namespace Engine
