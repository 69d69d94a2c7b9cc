#pragma once

#include "gameplay/hints/AdRewards.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneStatic.h"
#include "platform/core/Subscription.h"
#include "platform/services/AdError.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdReward.h"
#include "services/Consent.h"
#include "services/ads/NextAction.h"
#include "services/ads/NextPopupAction.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Varnet::Gameplay {
class PreviewHint;
class Selector;
} // namespace Varnet::Gameplay

namespace Varnet::Services {

// The only part of the game that talks to the ad network: the banner at the top of the gameplay
// screen, interstitials at the moments the screen manager picks (under a cooldown), and rewarded
// videos whose reward goes to the button that asked (RVButtonClicked). The screen manager never
// waits on the network: it hands in a next action and gets it back exactly once, at once when no
// interstitial is due or loaded, else when the advert has closed or failed to show.
//
// Lifetime: the whole game scene. The loaded adverts are run statics and go with the scene.
class AdMobController : public Engine::Component {
public:
    static constexpr const char* FullName = "Varnet.Services.AdMobController";
    static constexpr const char* BannerKeyword = "prismory-admob-banner";
    static constexpr const char* InterstitialKeyword = "prismory-admob-Interstitial";
    static constexpr const char* RewardedKeyword = "prismory-admob-rewarded-ad";

    static inline Engine::Event<float> LoadingInterstitial; // window delay, always 0
    static inline Engine::Event<> InterstitialOpened;
    static inline Engine::Event<Services::NextAction> InterstitialClosed;
    static inline Engine::Event<Services::NextPopupAction> PopupInterstitialClosed;
    static inline Engine::Event<>& HintRewardGained = Gameplay::AdRewards::HintRewardGained;
    static inline Engine::Event<>& ExtrasRewardGained = Gameplay::AdRewards::ExtrasRewardGained;
    static inline Engine::Event<>& RewardedClosedUnpaid = Gameplay::AdRewards::RewardedClosedUnpaid;
    static inline Engine::Event<> RVRewardGained;
    static inline Engine::Event<> SkipLevelRewardGained;
    static inline Engine::Event<> LevelRetryRewardGained;
    static inline Engine::Event<bool, float> BannerShown; // shown, banner height in pixels

    // Whether the player gave consent to personalised adverts: the consent service's answer
    // (tests put their own in; unset means not obtained).
    static inline std::function<bool()> ConsentObtained = [] { return Consent::ConsentObtained(); };

    // A full-screen advert covers the game now: the puzzle and the back key are the advert's.
    static inline Engine::SceneStatic<bool> FullScreenAdShowing = false;

    // The adverts loaded now, each empty when none.
    static inline Engine::SceneStatic<std::shared_ptr<Engine::BannerView>> BannerView;
    static inline Engine::SceneStatic<std::shared_ptr<Engine::InterstitialAd>> InterstitialAd;
    static inline Engine::SceneStatic<std::shared_ptr<Engine::RewardedAd>> RewardedAd;

    Services::NextAction NextAction = Services::NextAction::None;
    Services::NextPopupAction NextPopupAction = Services::NextPopupAction::None;
    bool IsItPopupAd = false;
    float CooldownTimer = 0.0f; // seconds until an interstitial may show; goes negative
    bool AskedForReview = false;
    // Which rewarded button asked for the current video: "hint", "extras", "rvAd", "skip",
    // "retry"; empty when none.
    std::string RVButtonClicked;

    std::string AndroidBannerAdUnitId = "house-banner";
    std::string AndroidInterstitialAdUnitId = "house-interstitial";
    std::string AndroidRewardedAdUnitId = "house-rewarded";
    std::string IOSBannerAdUnitId = "house-banner";
    std::string IOSInterstitialAdUnitId = "house-interstitial";
    std::string IOSRewardedAdUnitId = "house-rewarded";
    std::string BannerAdUnitId, InterstitialAdUnitId, RewardedAdUnitId;

    Engine::Ref<Gameplay::PreviewHint> PreviewHint;
    Engine::Ref<Gameplay::Selector> Selector;

    // A rewarded video is loaded and can be shown now.
    static bool HasRewardedAd();

    // The screen manager's requests (heard through its events).
    Engine::Routine ShowInterstitial(Services::NextAction next);
    Engine::Routine ShowPopupInterstitial(Services::NextPopupAction next);
    void ShowRewarded();
    void ShowBanner();
    void HideBanner();
    void LevelStarted(int levelID);
    // The store review flow was launched (true) since the last level start: no interstitial.
    void GooglePlayReviewAsked(bool asked) { AskedForReview = asked; }

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewarded();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override;

private:
    // Shared by both interstitial kinds; the popup kind ignores the Testing switch.
    Engine::Routine RunInterstitial(bool popup);
    void HandBack();
    bool Eligible(bool popup) const;
    bool FirstLevelOfFirstLaunch() const;
    bool Dragging() const;
    void RestartCooldownAfterInterstitial();
    void HoldPuzzle(bool hold);

    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdFailedToLoad(const Engine::AdError& error);
    void HandleOnRVAdOpened();
    void HandleOnRVAdClosed();
    void HandleOnRVAdFailed(const Engine::AdError& error);
    void HandleOnRVEarnedAward(const Engine::AdReward& reward);

    // Debug lines, written only while the settings' Testing switch is on.
    void Log(const std::string& message) const;

    Engine::Subscription _LevelStart, _ShowInterstitial, _ShowPopupInterstitial, _ShowRewarded, _ShowBanner,
        _HideBanner, _ReviewFlow;
    // The events of the advert on screen; it is forgotten as soon as it opens, so these keep it.
    std::shared_ptr<Engine::InterstitialAd> _ShowingInterstitial;
    std::shared_ptr<Engine::RewardedAd> _ShowingRewarded;
    std::vector<Engine::Subscription> _LoadedInterstitialEvents, _ShowingInterstitialEvents;
    std::vector<Engine::Subscription> _LoadedRewardedEvents, _ShowingRewardedEvents, _BannerEvents;
    bool _BannerLoaded = false;
    bool _BannerWanted = false; // the last word of the screen manager was ShowBanner
    bool _RewardPaid = false;
    bool _HoldingPuzzle = false;
    bool _SelectorWasLocked = false;
    std::optional<int> _FirstLevel; // the first level started in this run
    bool _LeftFirstLevel = false;
};

} // namespace Varnet::Services
