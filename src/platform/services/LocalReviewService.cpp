/*
 * Runs a review in two steps: a request hands out a token and notes it in _Open, and a launch
 * spends that token and asks for the card. Results are posted, never given inside the call.
 */
#include "platform/services/LocalReviewService.h"

#include "platform/services/ServiceCallbacks.h"

#include <memory>
#include <utility>

namespace Engine {

void LocalReviewService::RequestReviewFlow(RequestCallback done) {
    std::optional<ReviewInfo> info;
    // The exchange clears the planned error, so it fails one request; that request opens no token.
    const ReviewErrorCode error = std::exchange(_RequestError, ReviewErrorCode::NoError);
    if (error == ReviewErrorCode::NoError) {
        info = ReviewInfo{_NextToken++};
        _Open.insert(info->Token);
    }
    ServiceCallbacks::Post([done = std::move(done), info, error] {
        if (done) done(info, error);
    });
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) {
    ReviewErrorCode error = std::exchange(_LaunchError, ReviewErrorCode::NoError);
    // Erasing both checks and spends the token. It runs even with a planned error, so a failed
    // launch uses the token up as well.
    if (_Open.erase(info.Token) == 0) error = ReviewErrorCode::InvalidRequest;
    if (error != ReviewErrorCode::NoError || !CardRequested.HasSubscribers()) {
        ServiceCallbacks::Post([done = std::move(done), error] {
            if (done) done(error);
        });
        return;
    }
    // Shared by all copies of the closing function, so done is posted once however often the card
    // calls it.
    auto closed = std::make_shared<bool>(false);
    CardRequested.Raise([done = std::move(done), closed] {
        if (*closed) return;
        *closed = true;
        ServiceCallbacks::Post([done] {
            if (done) done(ReviewErrorCode::NoError);
        });
    });
}

} // namespace Engine
