#pragma once

#include "platform/core/Event.h"
#include "platform/services/AdError.h"
#include "platform/services/AdReward.h"

#include <functional>
#include <string>

namespace Engine {

// One loaded rewarded video. Shown once; the earned-reward callback runs only when the player
// watched it through, and always before closed. Events are raised on the main thread.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    virtual void Show(std::function<void(const AdReward&)> onUserEarnedReward) = 0;
    virtual void Destroy() = 0;
    virtual bool CanShowAd() const = 0;
    virtual std::string GetResponseInfo() const = 0;

    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;
};

} // namespace Engine
