#pragma once

#include "platform/core/Event.h"
#include "platform/services/AdError.h"

#include <string>

namespace Engine {

// One loaded full-screen advert. It can be shown once; opened, closed and failed-to-show are
// raised on the main thread, and exactly one of closed or failed follows every Show.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual bool CanShowAd() const = 0;
    // The network's description of the fill, for the log.
    virtual std::string GetResponseInfo() const = 0;

    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;
};

} // namespace Engine
