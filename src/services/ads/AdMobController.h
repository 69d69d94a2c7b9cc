#pragma once

#include "gameplay/hints/AdRewards.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "services/ads/NextAction.h"
#include "services/ads/NextPopupAction.h"

#include <string>

namespace Varnet::Services {

// The only part of the game that talks to the ad network. For now only its outward face: the
// events the screens hear and the tag the rewarded buttons write; the adverts come with it.
class AdMobController : public Engine::Component {
public:
    static inline Engine::Event<float> LoadingInterstitial; // window delay, always 0
    static inline Engine::Event<> InterstitialOpened;
    static inline Engine::Event<NextAction> InterstitialClosed;
    static inline Engine::Event<NextPopupAction> PopupInterstitialClosed;
    static inline Engine::Event<>& HintRewardGained = Gameplay::AdRewards::HintRewardGained;
    static inline Engine::Event<>& ExtrasRewardGained = Gameplay::AdRewards::ExtrasRewardGained;
    static inline Engine::Event<>& RewardedClosedUnpaid = Gameplay::AdRewards::RewardedClosedUnpaid;
    static inline Engine::Event<> RVRewardGained;
    static inline Engine::Event<> SkipLevelRewardGained;
    static inline Engine::Event<> LevelRetryRewardGained;
    static inline Engine::Event<bool, float> BannerShown; // shown, banner height in pixels

    // Which rewarded button asked for the current video: "hint", "extras", "rvAd", "skip",
    // "retry"; empty when none.
    std::string RVButtonClicked;

    // A rewarded video is loaded and can be shown now.
    static bool HasRewardedAd();

    std::string TypeName() const override;
};

} // namespace Varnet::Services
