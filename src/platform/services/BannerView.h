#pragma once

#include "platform/core/Event.h"
#include "platform/services/AdError.h"
#include "platform/services/AdRequest.h"

namespace Engine {

// One banner slot of the ad network. It is created with its unit, size and position, loads an
// advert into itself, and is shown and hidden by the game; after Destroy it does nothing more.
// Its events are raised on the main thread.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    // The banner's height on the screen, in screen pixels.
    virtual float GetHeightInPixels() const = 0;

    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;
};

} // namespace Engine
