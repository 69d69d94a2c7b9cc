#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, InternalError };

const char* ReviewErrorCodeName(ReviewErrorCode code);

// A prepared review request; spent by one launch of the flow.
struct ReviewInfo {
    std::uint64_t Token = 0;
};

// The store's in-app review: a flow is requested (prepared) first and launched later with what the
// request returned. Both answer on the main thread, on a later frame. The store never says whether
// the player rated: a launch without error only means the flow ran.
class ReviewService {
public:
    using RequestCallback = std::function<void(std::optional<ReviewInfo> info, ReviewErrorCode error)>;
    using LaunchCallback = std::function<void(ReviewErrorCode error)>;

    virtual ~ReviewService() = default;

    virtual void RequestReviewFlow(RequestCallback done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) = 0;

    // Never null: the local service until one is set.
    static ReviewService& Current();
    // Null goes back to a fresh local service.
    static void Set(std::shared_ptr<ReviewService> service);
};

} // namespace Engine
