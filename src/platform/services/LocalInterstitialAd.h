/*
 * Declares a full-screen advert for a single use, with _Used deciding whether it may still be
 * shown. It must be owned by a shared_ptr, because Show calls shared_from_this.
 */
#pragma once

#include "platform/services/HouseAdCreative.h"
#include "platform/services/HouseAdLook.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/LocalAdBehaviour.h"

#include <memory>
#include <string>

namespace Engine {

// The local network's interstitial: one house-advert card, shown at most once.
class LocalInterstitialAd : public InterstitialAd, public std::enable_shared_from_this<LocalInterstitialAd> {
public:
    LocalInterstitialAd(HouseAdCreative creative, HouseAdLook look, LocalAdBehaviour behaviour,
                        std::string adUnitId);

    void Show() override;
    // Only spends the advert: a card already presented is not closed here.
    void Destroy() override { _Used = true; }
    bool CanShowAd() const override { return !_Used; }
    std::string GetResponseInfo() const override;

private:
    HouseAdCreative _Creative;
    HouseAdLook _Look;
    LocalAdBehaviour _Behaviour;
    std::string _AdUnitId;
    // Goes from false to true and never back. A Show that finds a presenter sets it, even when the
    // show then fails.
    bool _Used = false;
};

} // namespace Engine
