#pragma once

#include "platform/core/Event.h"
#include "platform/services/ReviewService.h"

#include <functional>
#include <set>

namespace Engine {

// The review flow of this machine: the game draws its own review card. Launching raises
// CardRequested with the function the card calls when it closes; the flow ends then. With no card
// to draw the flow ends at once, as a store that decides not to ask would. A request's info is
// good for one launch; launching with spent or unknown info fails with InvalidRequest.
class LocalReviewService : public ReviewService {
public:
    static inline Event<std::function<void()>> CardRequested;

    void RequestReviewFlow(RequestCallback done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) override;

    // The next request fails with this code (tests of the error path); NoError: no failure.
    void FailNextRequest(ReviewErrorCode code) { _RequestError = code; }
    void FailNextLaunch(ReviewErrorCode code) { _LaunchError = code; }

private:
    std::uint64_t _NextToken = 1;
    std::set<std::uint64_t> _Open;
    ReviewErrorCode _RequestError = ReviewErrorCode::NoError;
    ReviewErrorCode _LaunchError = ReviewErrorCode::NoError;
};

} // namespace Engine
