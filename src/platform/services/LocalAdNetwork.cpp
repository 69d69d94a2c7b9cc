/*
 * Plays the part of an ad network from a local list of creatives. A banner comes back at once,
 * while interstitial and rewarded answers wait for the next frame, carried by the scene's
 * presenter. Behaviour at the time of the call settles the answer, and all three kinds draw on one
 * rotation of creatives.
 */
#include "platform/services/LocalAdNetwork.h"

#include "platform/core/Debug.h"
#include "platform/services/HouseAdPresenter.h"
#include "platform/services/LocalAdErrors.h"
#include "platform/services/LocalBannerView.h"
#include "platform/services/LocalInterstitialAd.h"
#include "platform/services/LocalRewardedAd.h"

namespace Engine {

namespace {
constexpr int DpPerReferenceWidth = 360; // the 1080-unit reference canvas is 360 dp wide

// An answer on the next frame; with no scene to carry it there is nobody to answer either.
void Later(const HouseAdLook& look, std::function<void()> call) {
    // When no presenter can be found the call is discarded, so the caller's callback does not run
    // and Initialize leaves its flag unset.
    if (HouseAdPresenter* presenter = HouseAdPresenter::Find(look))
        presenter->Later(std::move(call));
    else
        Debug::LogWarning("LocalAdNetwork: no scene to answer in; the request is dropped");
}
} // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdBehaviour behaviour) : Behaviour(behaviour) {}

HouseAdCreative LocalAdNetwork::NextCreative() {
    // Also keeps the modulo below from dividing by zero. With three creatives the picks go 0, 1,
    // 2, 0.
    if (Creatives.empty()) return {};
    HouseAdCreative creative = Creatives[_NextCreative % Creatives.size()];
    ++_NextCreative;
    return creative;
}

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
    // The network must still exist on that next frame, as the call writes to it.
    Later(Look, [this, onComplete = std::move(onComplete)] {
        _Initialized = true;
        if (onComplete) onComplete();
    });
}

std::shared_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& /*adUnitId*/, AdSize size,
                                                         AdPosition /*position*/) {
    // Only the top strip is drawn: the one placement the game has.
    if (size.WidthDp == AdSize::FullWidth) size = AdSize::PortraitAnchoredAdaptive(DpPerReferenceWidth);
    // A banner takes a creative from the rotation even when its load is set to fail; the view is
    // handed that setting.
    ++_BannerLoads;
    return std::make_shared<LocalBannerView>(size, NextCreative(), Look, Behaviour.Banner);
}

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                      InterstitialLoaded onLoaded) {
    ++_InterstitialLoads;
    _LastKeywords = request.Keywords;
    // A copy, so changing Behaviour before the answer arrives does not alter this request.
    const LocalAdBehaviour behaviour = Behaviour;
    std::shared_ptr<InterstitialAd> ad;
    if (behaviour.Interstitial == LocalAdBehaviour::Load::Fill)
        ad = std::make_shared<LocalInterstitialAd>(NextCreative(), Look, behaviour, adUnitId);
    Later(Look, [ad, behaviour, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (ad) {
            onLoaded(ad, nullptr);
        } else {
            const AdError error = LocalAdErrors::For(behaviour.Interstitial);
            // The error is a local, so the pointer holds only during the callback.
            onLoaded(nullptr, &error);
        }
    });
}

void LocalAdNetwork::LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                                  RewardedLoaded onLoaded) {
    ++_RewardedLoads;
    _LastKeywords = request.Keywords;
    const LocalAdBehaviour behaviour = Behaviour;
    // Stays null unless the load fills, and only a fill takes a creative, so a failed load leaves
    // the rotation where it was.
    std::shared_ptr<RewardedAd> ad;
    if (behaviour.Rewarded == LocalAdBehaviour::Load::Fill)
        ad = std::make_shared<LocalRewardedAd>(NextCreative(), Look, behaviour, adUnitId);
    Later(Look, [ad, behaviour, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (ad) {
            onLoaded(ad, nullptr);
        } else {
            const AdError error = LocalAdErrors::For(behaviour.Rewarded);
            onLoaded(nullptr, &error);
        }
    });
}

} // namespace Engine
