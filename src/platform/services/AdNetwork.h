#pragma once

#include "platform/services/AdError.h"
#include "platform/services/AdPosition.h"
#include "platform/services/AdRequest.h"
#include "platform/services/AdSize.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// The ad network as the game sees it: initialise, banners, interstitials and rewarded videos.
// Every answer (initialisation, a load, an advert's events) arrives on the main thread on a
// later frame, never inside the call that asked. A production build plugs a vendor's SDK in
// behind this; the local network (LocalAdNetwork) serves the game's own house adverts.
class AdNetwork {
public:
    using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>;
    using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, const AdError*)>;

    virtual ~AdNetwork() = default;

    // Whether advert events are delivered on the main thread (the game always asks for it).
    virtual void SetRaiseAdEventsOnMainThread(bool on) = 0;
    // The request configuration's same-app-key option (personalised frequency capping).
    virtual void SetSameAppKeyEnabled(bool on) = 0;
    virtual void Initialize(std::function<void()> onComplete) = 0;

    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    // The completion gets the advert, or null and the error.
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  InterstitialLoaded onLoaded) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                              RewardedLoaded onLoaded) = 0;

    // The network the game talks to; null while advertising is off. Until one is set, a local
    // network answering as a player's would.
    static AdNetwork* Current();
    // Null switches advertising off for the rest of the process.
    static void Set(std::shared_ptr<AdNetwork> network);
    // Back to the default local network (tests).
    static void ResetToDefault();
};

} // namespace Engine
