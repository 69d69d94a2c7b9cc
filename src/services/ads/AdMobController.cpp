/*
 * Loads banner, interstitial and rewarded adverts and shows them when the AdRequests events ask.
 * Start prepares the network and asks for the first adverts; each load callback wires the advert's
 * events and then puts it in a static pointer. A show call moves an interstitial or video, with
 * its subscriptions, into the _Showing members, which the open, close and failure handlers rely
 * on. Interstitials are bound by a cooldown and by session and level rules, and the pending action
 * returns through HandBack. Videos instead end in a reward event or RewardedClosedUnpaid.
 */
#include "services/ads/AdMobController.h"

#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "services/GooglePlayReview.h"
#include "services/ads/AdRequests.h"

#include <utility>

namespace Varnet::Services {

namespace {

// A store without the key reads as session 0, which Eligible refuses, as it needs a session above
// 0.
int Session() {
    return Engine::PlayerPrefs::GetInt(Save::PrefConsts::SESSION, 0);
}

bool Testing() {
    return Utils::Persistent::GameData()->Testing;
}

// The load messages are written in every build, not only while testing.
void LogAlways(const std::string& message) {
    Engine::Debug::Log(Engine::Debug::FormatQualified(AdMobController::FullName, message));
}

// A free function, unlike Log, because the load callbacks also report a failure when the
// controller is already gone and there is no object to call.
void LogErrorAlways(const std::string& message) {
    Engine::Debug::LogError(Engine::Debug::FormatQualified(AdMobController::FullName, message));
}

} // namespace

std::string AdMobController::TypeName() const {
    return "AdMobController";
}

bool AdMobController::HasRewardedAd() {
    return static_cast<bool>(RewardedAd.Get());
}

void AdMobController::Log(const std::string& message) const {
    if (Testing()) Engine::Debug::Log(Engine::Debug::FormatQualified(FullName, message));
}

// These handlers capture this directly, so OnDisable must drop each of them before the object
// goes. The network callbacks further down may answer later than that and hold a Ref they test
// instead.
void AdMobController::OnEnable() {
    _LevelStart = Gameplay::LevelManager::LevelStart.Subscribe([this](int id) { LevelStarted(id); });
    _ReviewFlow = GooglePlayReview::ReviewAppFlowLaunched.Subscribe(
        [this](bool asked) { GooglePlayReviewAsked(asked); });
    _ShowInterstitial = AdRequests::ShowInterstitial.Subscribe(
        [this](Services::NextAction next) { StartCoroutine(ShowInterstitial(next)); });
    _ShowPopupInterstitial = AdRequests::ShowPopupInterstitial.Subscribe(
        [this](Services::NextPopupAction next) { StartCoroutine(ShowPopupInterstitial(next)); });
    _ShowRewarded = AdRequests::ShowRewarded.Subscribe([this] { ShowRewarded(); });
    _ShowBanner = AdRequests::ShowBanner.Subscribe([this] { ShowBanner(); });
    _HideBanner = AdRequests::HideBanner.Subscribe([this] { HideBanner(); });
}

void AdMobController::OnDisable() {
    _LevelStart.Reset();
    _ShowInterstitial.Reset();
    _ShowPopupInterstitial.Reset();
    _ShowRewarded.Reset();
    _ShowBanner.Reset();
    _HideBanner.Reset();
    _ReviewFlow.Reset();
}

void AdMobController::OnDestroy() {
    // Goes first so that a controller destroyed under an open advert still gives the selector its
    // old lock back and clears FullScreenAdShowing.
    HoldPuzzle(false);
    _LoadedInterstitialEvents.clear();
    _ShowingInterstitialEvents.clear();
    _LoadedRewardedEvents.clear();
    _ShowingRewardedEvents.clear();
    _BannerEvents.clear();
}

void AdMobController::Start() {
    // This build serves the Android units; the iOS ones are there for the other store's build.
    BannerAdUnitId = AndroidBannerAdUnitId;
    InterstitialAdUnitId = AndroidInterstitialAdUnitId;
    RewardedAdUnitId = AndroidRewardedAdUnitId;
    if (!PreviewHint) PreviewHint = Engine::FindObjectOfType<Gameplay::PreviewHint>();
    if (!Selector) Selector = Engine::FindObjectOfType<Gameplay::Selector>();

    // The cooldown starts full, so even a loaded interstitial has to wait FirstIACD seconds after
    // the scene starts. It is set before the network check and so holds without a network too.
    CooldownTimer = Utils::Persistent::GameData()->FirstIACD;
    RVButtonClicked.clear();

    Engine::AdNetwork* network = Engine::AdNetwork::Current();
    if (network == nullptr) return;
    network->SetRaiseAdEventsOnMainThread(true);
    // An unset ConsentObtained counts as no consent. The answer is stored as 1 or 0 before
    // SetSameAppKeyEnabled reads it back.
    const bool consent = ConsentObtained && ConsentObtained();
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::PERSONALIZED_AD_CONSENT, consent ? 1 : 0);
    network->SetSameAppKeyEnabled(Engine::PlayerPrefs::GetInt(Save::PrefConsts::PERSONALIZED_AD_CONSENT, 0) ==
                                  1);
    Engine::Ref<AdMobController> self = this;
    // Nothing is loaded before the network reports that it is ready. The callback can come after
    // the scene has gone, hence the Ref and its test.
    network->Initialize([self] {
        if (!self) return;
        // The first launch never shows a banner, so it never loads one either.
        if (Session() > 1) self->RequestBanner();
        self->RequestInterstitial();
        self->RequestRewarded();
    });
}

void AdMobController::Update() {
    CooldownTimer -= Engine::Time::deltaTime();
}

void AdMobController::LevelStarted(int levelID) {
    // A review asked for during one level holds back interstitials only until the next level
    // starts.
    AskedForReview = false;
    // Levels 5, 5, 8, 5 set _FirstLevel to 5 and leave the flag alone on the replay; 8 sets
    // _LeftFirstLevel, and the later return to 5 does not clear it.
    if (!_FirstLevel)
        _FirstLevel = levelID;
    else if (*_FirstLevel != levelID)
        _LeftFirstLevel = true;
}

// --- requests ----------------------------------------------------------------------------------

void AdMobController::RequestBanner() {
    Engine::AdNetwork* network = Engine::AdNetwork::Current();
    if (network == nullptr) return;
    // The old banner's subscriptions go before it is destroyed, so none of its late events can
    // touch the state of the new one.
    _BannerEvents.clear();
    if (BannerView.Get()) BannerView.Get()->Destroy();
    BannerView = nullptr;
    // Keeps ShowBanner from showing the new view before its own load event has come.
    _BannerLoaded = false;
    std::shared_ptr<Engine::BannerView> banner = network->CreateBanner(
        BannerAdUnitId, Engine::AdSize::PortraitAnchoredAdaptive(Engine::AdSize::FullWidth),
        Engine::AdPosition::Top);
    if (!banner) return;
    Engine::Ref<AdMobController> self = this;
    _BannerEvents.push_back(banner->OnBannerAdLoaded.Subscribe([self] {
        if (!self) return;
        self->_BannerLoaded = true;
        // A gameplay screen that asked while the banner was still on its way gets it now.
        if (self->_BannerWanted) self->ShowBanner();
    }));
    _BannerEvents.push_back(banner->OnBannerAdLoadFailed.Subscribe([self](const Engine::AdError& error) {
        LogErrorAlways("Banner ad failed to load an ad with error : " + error.ToString());
        if (self) BannerView = nullptr;
    }));
    // Stored before LoadAd, because the loaded handler may call ShowBanner, which looks for the
    // view in BannerView. A failure reported during the call also empties the pointer last,
    // instead of being overwritten here.
    BannerView = banner;
    banner->LoadAd(Engine::AdRequest{}.AddKeyword(BannerKeyword));
}

void AdMobController::RequestInterstitial() {
    Engine::AdNetwork* network = Engine::AdNetwork::Current();
    if (network == nullptr) return;
    _LoadedInterstitialEvents.clear();
    // Destroys whatever InterstitialAd still holds, so an advert that must live on has to be taken
    // out of the pointer before this call.
    if (InterstitialAd.Get()) InterstitialAd.Get()->Destroy();
    InterstitialAd = nullptr;
    LogAlways("Loading the interstitial ad.");
    Engine::Ref<AdMobController> self = this;
    network->LoadInterstitial(
        InterstitialAdUnitId, Engine::AdRequest{}.AddKeyword(InterstitialKeyword),
        [self](std::shared_ptr<Engine::InterstitialAd> ad, const Engine::AdError* error) {
            // A failed load leaves InterstitialAd empty and is not repeated here; the next
            // eligible show attempt finds none and asks again.
            if (!ad || error != nullptr) {
                LogErrorAlways("interstitial ad failed to load an ad with error : " +
                               (error != nullptr ? error->ToString() : std::string("no advert")));
                return;
            }
            LogAlways("Interstitial ad loaded with response : " + ad->GetResponseInfo());
            if (!self) return;
            self->_LoadedInterstitialEvents.clear();
            self->_LoadedInterstitialEvents.push_back(
                ad->OnAdFullScreenContentFailed.Subscribe([self](const Engine::AdError& e) {
                    if (self) self->HandleOnAdFailedToLoad(e);
                }));
            self->_LoadedInterstitialEvents.push_back(ad->OnAdFullScreenContentOpened.Subscribe([self] {
                if (self) self->HandleOnAdOpened();
            }));
            self->_LoadedInterstitialEvents.push_back(ad->OnAdFullScreenContentClosed.Subscribe([self] {
                if (self) self->HandleOnAdClosed();
            }));
            // Comes last: the subscriptions above need ad, which is null after the move, and
            // whoever finds the advert in InterstitialAd finds its events already wired.
            InterstitialAd = std::move(ad);
        });
}

void AdMobController::RequestRewarded() {
    Engine::AdNetwork* network = Engine::AdNetwork::Current();
    if (network == nullptr) return;
    _LoadedRewardedEvents.clear();
    if (RewardedAd.Get()) RewardedAd.Get()->Destroy();
    RewardedAd = nullptr;
    Engine::Ref<AdMobController> self = this;
    network->LoadRewarded(
        RewardedAdUnitId, Engine::AdRequest{}.AddKeyword(RewardedKeyword),
        [self](std::shared_ptr<Engine::RewardedAd> ad, const Engine::AdError* error) {
            if (!ad || error != nullptr) {
                LogErrorAlways("Rewarded ad failed to load an ad with error : " +
                               (error != nullptr ? error->ToString() : std::string("no advert")));
                return;
            }
            LogAlways("Rewarded ad loaded with response : " + ad->GetResponseInfo());
            if (!self) return;
            self->_LoadedRewardedEvents.clear();
            self->_LoadedRewardedEvents.push_back(ad->OnAdFullScreenContentOpened.Subscribe([self] {
                if (self) self->HandleOnRVAdOpened();
            }));
            self->_LoadedRewardedEvents.push_back(ad->OnAdFullScreenContentClosed.Subscribe([self] {
                if (self) self->HandleOnRVAdClosed();
            }));
            self->_LoadedRewardedEvents.push_back(
                ad->OnAdFullScreenContentFailed.Subscribe([self](const Engine::AdError& e) {
                    if (self) self->HandleOnRVAdFailed(e);
                }));
            RewardedAd = std::move(ad);
        });
}

// --- interstitials -----------------------------------------------------------------------------

bool AdMobController::FirstLevelOfFirstLaunch() const {
    // Takes in session 0 as well as 1. From session 2 on this is false, even on the first level
    // started in the run.
    return Session() <= 1 && !_LeftFirstLevel;
}

bool AdMobController::Dragging() const {
    return Selector && Selector->SelectedPiece;
}

bool AdMobController::Eligible(bool popup) const {
    // Our own rule besides the cooldown: nothing covers the very first level a new player plays.
    return Session() > 0 && CooldownTimer < 0.0f && (popup || !Testing()) && !FirstLevelOfFirstLaunch();
}

// Chooses the event by the kind of the latest request, so the Show routines must set IsItPopupAd
// and the action before they run RunInterstitial.
void AdMobController::HandBack() {
    if (IsItPopupAd)
        PopupInterstitialClosed.Raise(NextPopupAction);
    else
        InterstitialClosed.Raise(NextAction);
}

Engine::Routine AdMobController::ShowInterstitial(Services::NextAction next) {
    // Kept in members rather than passed along, since the advert's close event needs them after
    // this routine has ended.
    IsItPopupAd = false;
    NextAction = next;
    co_await RunInterstitial(false);
}

Engine::Routine AdMobController::ShowPopupInterstitial(Services::NextPopupAction next) {
    IsItPopupAd = true;
    NextPopupAction = next;
    co_await RunInterstitial(true);
}

// Restarts only a cooldown that has run out. At -3 in session 2 the timer becomes IACD; at 12, set
// by a video while a drag was being waited out, it stays 12.
void AdMobController::RestartCooldownAfterInterstitial() {
    const auto data = Utils::Persistent::GameData();
    const int session = Session();
    if (session == 1 && CooldownTimer < 0.0f) CooldownTimer = data->FirstIACD;
    if (session > 1 && CooldownTimer < 0.0f) CooldownTimer = data->IACD;
}

Engine::Routine AdMobController::RunInterstitial(bool popup) {
    // The wait has to be fully over: a timer at exactly 0 is still refused. A refused request gets
    // its action back at once and loads nothing.
    if (AskedForReview || !Eligible(popup)) {
        HandBack();
        co_return;
    }
    if (!InterstitialAd.Get() || Engine::AdNetwork::Current() == nullptr) {
        // The action goes back before the load is asked for, so the screen change does not wait
        // for an advert that can serve only a later request.
        HandBack();
        RequestInterstitial();
        co_return;
    }
    // Never in the middle of a drag: the advert waits until the piece is let go.
    if (Dragging()) co_await Engine::WaitWhile([this] { return Dragging(); });
    LoadingInterstitial.Raise(0.0f);
    // One frame lets the listeners of LoadingInterstitial put up their note before the advert
    // covers it. The pointer is read only afterwards, because it may have changed meanwhile.
    co_await Engine::NextFrame{};
    std::shared_ptr<Engine::InterstitialAd> ad = InterstitialAd.Get();
    if (!ad) {
        // Let go of while the ad-break note was up (a new request replaced it): nothing to show.
        HandBack();
        co_return;
    }
    Log("Showing Interstitial Ad!");
    _ShowingInterstitial = ad;
    // The subscriptions move along with the advert, so a new load, which clears the _Loaded list,
    // cannot cut off the close event that hands the action back.
    _ShowingInterstitialEvents = std::move(_LoadedInterstitialEvents);
    _LoadedInterstitialEvents.clear();
    ad->Show();
    // The cooldown counts from the show call, not from the close, and restarts whether or not the
    // advert then opens.
    RestartCooldownAfterInterstitial();
}

void AdMobController::HandleOnAdOpened() {
    Log("HandleAdOpened event received");
    // An interstitial shows once; the next show attempt that finds none loads the next one.
    InterstitialAd = nullptr;
    HoldPuzzle(true);
    InterstitialOpened.Raise();
}

void AdMobController::HandleOnAdClosed() {
    Log("HandleAdClosed event received");
    // The puzzle is released before the action goes back, so listeners that start a level or open
    // a popup find the selector's own lock restored and FullScreenAdShowing false.
    HoldPuzzle(false);
    _ShowingInterstitialEvents.clear();
    _ShowingInterstitial = nullptr;
    HandBack();
}

void AdMobController::HandleOnAdFailedToLoad(const Engine::AdError& error) {
    Log("Interstitial ad failed to open full screen content with error : " + error.ToString());
    HoldPuzzle(false);
    _ShowingInterstitialEvents.clear();
    _ShowingInterstitial = nullptr;
    // As when none was loaded: the screen manager gets its action now and a new advert is asked.
    HandBack();
    // Emptied first so that RequestInterstitial does not call Destroy on the advert whose failure
    // is being handled.
    InterstitialAd = nullptr;
    RequestInterstitial();
}

// --- rewarded videos ---------------------------------------------------------------------------

void AdMobController::ShowRewarded() {
    std::shared_ptr<Engine::RewardedAd> ad = RewardedAd.Get();
    if (!ad || Engine::AdNetwork::Current() == nullptr) {
        // The buttons ask only while a video is loaded; should one ask anyway, whatever waits for
        // the reward is told at once that none comes.
        Log("No rewarded video is loaded; the request is handed back unpaid");
        RVButtonClicked.clear();
        RewardedClosedUnpaid.Raise();
        return;
    }
    // Cleared before Show, so a reward paid for an earlier video cannot make this one count as
    // paid when it closes.
    _RewardPaid = false;
    _ShowingRewarded = ad;
    // The open handler asks for the next video at once, and that request clears the _Loaded list;
    // without this move the close event of the video on screen would be lost.
    _ShowingRewardedEvents = std::move(_LoadedRewardedEvents);
    _LoadedRewardedEvents.clear();
    Engine::Ref<AdMobController> self = this;
    ad->Show([self](const Engine::AdReward& reward) {
        if (self) self->HandleOnRVEarnedAward(reward);
    });
    // A video restarts the cooldown even while it is running, unlike an interstitial: with 10
    // seconds left and an IACD of 60, the timer goes to 60. Session 0 leaves it as it is.
    const auto data = Utils::Persistent::GameData();
    const int session = Session();
    if (session == 1)
        CooldownTimer = data->FirstIACD;
    else if (session >= 2)
        CooldownTimer = data->IACD;
}

void AdMobController::HandleOnRVAdOpened() {
    // Forgotten at once and the next one asked for, so a video is normally ready.
    RewardedAd = nullptr;
    HoldPuzzle(true);
    // RequestRewarded destroys what RewardedAd holds, so the pointer had to be emptied above, or
    // the video on screen would be destroyed. _ShowingRewarded keeps that one alive.
    RequestRewarded();
    Log("HandleRVAdOpened event received");
}

void AdMobController::HandleOnRVAdClosed() {
    Log("HandleRVAdClosed event received");
    HoldPuzzle(false);
    _ShowingRewardedEvents.clear();
    _ShowingRewarded = nullptr;
    // Relies on the reward arriving before the close. A paid video has already raised its own
    // event, so only an unpaid one is reported here.
    if (!_RewardPaid) {
        // Closed early: what waited for the reward (a held countdown) goes on without it.
        RVButtonClicked.clear();
        RewardedClosedUnpaid.Raise();
    }
}

void AdMobController::HandleOnRVAdFailed(const Engine::AdError& error) {
    Log("Rewarded ad failed to open full screen content with error : " + error.ToString());
    HoldPuzzle(false);
    _ShowingRewardedEvents.clear();
    _ShowingRewarded = nullptr;
    RVButtonClicked.clear();
    RewardedClosedUnpaid.Raise();
    if (!RewardedAd.Get()) RequestRewarded();
}

void AdMobController::HandleOnRVEarnedAward(const Engine::AdReward& /*reward*/) {
    Log("HandleRVAdEarnedReward event received");
    // RVButtonClicked has to be set by the button before the video is shown. A name that matches
    // none of these raises no event, yet the video still counts as paid.
    _RewardPaid = true;
    if (RVButtonClicked == "hint")
        HintRewardGained.Raise();
    else if (RVButtonClicked == "extras")
        ExtrasRewardGained.Raise();
    else if (RVButtonClicked == "rvAd")
        RVRewardGained.Raise();
    else if (RVButtonClicked == "skip")
        SkipLevelRewardGained.Raise();
    else if (RVButtonClicked == "retry")
        LevelRetryRewardGained.Raise();
    RVButtonClicked.clear();
}

// --- banner --------------------------------------------------------------------------------------

void AdMobController::ShowBanner() {
    // Noted before the checks, so that a request made while the banner is loading is answered by
    // the loaded handler.
    _BannerWanted = true;
    std::shared_ptr<Engine::BannerView> banner = BannerView.Get();
    if (Session() < 2 || !banner || !_BannerLoaded || Testing()) return;
    banner->Show();
    BannerShown.Raise(true, banner->GetHeightInPixels());
}

void AdMobController::HideBanner() {
    _BannerWanted = false;
    std::shared_ptr<Engine::BannerView> banner = BannerView.Get();
    if (Session() < 2 || !banner) return;
    // Raised even if the banner was never shown, since only the session and the view are checked;
    // listeners must accept a false with no true before it.
    BannerShown.Raise(false, banner->GetHeightInPixels());
    banner->Hide();
}

// While a full-screen advert is up the puzzle takes no touch, as on a phone, where the advert
// is a window of its own.
void AdMobController::HoldPuzzle(bool hold) {
    // A repeated hold would save our own lock as the selector's state. For an unlocked selector,
    // the first hold saves false; a second would save true, and the release would leave the puzzle
    // locked.
    if (hold == _HoldingPuzzle) return;
    _HoldingPuzzle = hold;
    FullScreenAdShowing = hold;
    if (!Selector) return;
    if (hold) {
        _SelectorWasLocked = Selector->Lock;
        Selector->SetLock(true);
    } else {
        // A selector that was already locked before the advert stays locked after it.
        Selector->SetLock(_SelectorWasLocked);
    }
}

} // namespace Varnet::Services
