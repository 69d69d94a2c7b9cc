// The advertising controller over the local ad network: the cooldowns of the first and later
// launches, the Testing switch, the review flag, the first level of a new player, the hand-back
// of next actions (at once when nothing shows, after the close, at once on a failed show), the
// routing of rewards by the button's tag, load failures, and answers that come on later frames.

#include "services/ads/AdMobController.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/HouseAdPresenter.h"
#include "platform/services/LocalAdNetwork.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "services/ads/AdRequests.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Varnet;
using Services::AdMobController;
using Services::AdRequests;
using Services::NextAction;
using Services::NextPopupAction;

// Runs the advertising controller against a scripted local network and checks when adverts show,
// what is handed back and who is paid. Tests raise requests on AdRequests, step frames, and read
// what the controller announced through its static events, which the fixture gathers into lists
// and counters. The network's behaviour and the consent answer have to be set before the
// controller loads its adverts. Answers arrive on later frames, so the number of frames stepped is
// part of what a test checks.
constexpr int Fps = 60;

// Settings of one simulated launch, filled in field order, so {2, 10, 30, false} is a second
// session with 10 s before the first interstitial, 30 s between later ones and Testing off.
// Session 1 is the first launch and 0 means none was counted.
struct Launch {
    int Session = 2;
    float FirstIACD = 10.0f;
    float IACD = 30.0f;
    bool Testing = false;
};

class AdMobControllerTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        Engine::PlayerPrefs::ResetForTesting();
        Network = std::make_shared<Engine::LocalAdNetwork>();
        // Adverts open and finish without anyone pressing a control. Tests that need an advert to
        // stay up turn this off before Start.
        Network->Behaviour.Instant = true;
        Engine::AdNetwork::Set(Network);
        // The settings asset is shared by the whole test run: an earlier test may have left
        // Testing on.
        Utils::Persistent::GameData()->Testing = false;
        // The consent hook is static and outlives the fixture, so it is kept here for TearDown to
        // put back after a test replaces it.
        _Consent = AdMobController::ConsentObtained;
        _Tokens.push_back(AdMobController::InterstitialClosed.Subscribe([this](NextAction a) {
            Closed.push_back(a);
            // The frame number lets a test tell an action handed back inside the request from one
            // that came a frame later.
            ClosedFrame = Engine::Time::frameCount();
        }));
        _Tokens.push_back(AdMobController::PopupInterstitialClosed.Subscribe(
            [this](NextPopupAction a) { PopupClosed.push_back(a); }));
        _Tokens.push_back(AdMobController::LoadingInterstitial.Subscribe([this](float) { ++Loading; }));
        _Tokens.push_back(AdMobController::InterstitialOpened.Subscribe([this] { ++Opened; }));
        _Tokens.push_back(AdMobController::BannerShown.Subscribe([this](bool shown, float height) {
            Banner.push_back(shown);
            BannerHeight = height;
        }));
        // The reward events share one list under their button tags, so a single comparison shows
        // both that the right one fired and that no other did.
        Watch(AdMobController::HintRewardGained, "hint");
        Watch(AdMobController::ExtrasRewardGained, "extras");
        Watch(AdMobController::RVRewardGained, "rvAd");
        Watch(AdMobController::SkipLevelRewardGained, "skip");
        Watch(AdMobController::LevelRetryRewardGained, "retry");
        // Kept in the same list as the rewards: a video that wrongly both paid and reported itself
        // unpaid would leave two entries.
        Watch(AdMobController::RewardedClosedUnpaid, "unpaid");
    }
    void TearDown() override {
        // The subscriptions go first, since their handlers write into this fixture while the
        // events are static. The runtime follows, before the network is replaced, so the scene is
        // gone by the time the default network returns.
        _Tokens.clear();
        Rt.reset();
        Engine::AdNetwork::ResetToDefault();
        AdMobController::ConsentObtained = _Consent; // the game's own answer again
        Engine::PlayerPrefs::ResetForTesting();
        EngineFixture::TearDown();
    }
    void Watch(Engine::Event<>& event, std::string name) {
        // The name is captured by value because the handler runs long after Watch has returned.
        _Tokens.push_back(event.Subscribe([this, name] { Rewards.push_back(name); }));
    }

    // A launch with that many sessions counted and those settings; the adverts have loaded by
    // the time it returns.
    void Start(const Launch& launch) {
        // The session count is stored before the scene loads, so the controller finds it from the
        // moment it is created.
        Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, launch.Session);
        Rt->LoadScene("ads", [this] {
            Selector = Engine::GameObject::Create("Selector")->AddComponent<Gameplay::Selector>();
            Controller = Engine::GameObject::Create("Ads")->AddComponent<AdMobController>();
        });
        // Written after the objects are created but before the first frame is stepped, which is
        // when the controller's start-up asks for initialisation.
        auto data = Utils::Persistent::GameData();
        data->FirstIACD = launch.FirstIACD;
        data->IACD = launch.IACD;
        data->Testing = launch.Testing;
        // The first frame asks for initialisation, the second asks for the adverts and the third
        // brings the answers.
        Frames(3);
    }
    // A level started, as the level manager announces it.
    static void StartLevel(int number) { Gameplay::LevelManager::LevelStart.Raise(number); }
    // Adding a half rounds to the nearest frame instead of cutting down: 11 s becomes 660 frames,
    // and a product just below a whole number does not lose one.
    void Seconds(float s) { Frames(static_cast<int>(s * Fps + 0.5f)); }
    // Asks for an ordinary interstitial and lets the instant advert run its course.
    void AskInterstitial(NextAction next = NextAction::LevelStart) {
        AdRequests::ShowInterstitial.Raise(next);
        // Four frames are enough for an instant advert to open, close and hand its action back. A
        // request that shows nothing is answered before the first of them.
        Frames(4);
    }

    std::shared_ptr<Engine::LocalAdNetwork> Network;
    // Public, like the fields around it, because the Before functions of the eligibility cases
    // work on the fixture from outside the class.
    Engine::Ref<AdMobController> Controller;
    Engine::Ref<Gameplay::Selector> Selector;
    std::vector<NextAction> Closed;
    std::vector<NextPopupAction> PopupClosed;
    std::vector<bool> Banner;
    std::vector<std::string> Rewards;
    float BannerHeight = 0.0f;
    // -1 until an ordinary interstitial request has been handed back.
    std::int64_t ClosedFrame = -1;
    // Loading counts the announcements that an advert is about to come, Opened the adverts that
    // really opened. A failed show can raise the first without the second.
    int Loading = 0, Opened = 0;

private:
    std::vector<Engine::Subscription> _Tokens;
    std::function<bool()> _Consent;
};

} // namespace

TEST_F(AdMobControllerTest, StartLoadsAfterInitialisingAndTheAnswersComeOnLaterFrames) {
    // The launch is set up by hand because Start would run past the frames this test looks at one
    // by one.
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, 2);
    Rt->LoadScene(
        "ads", [this] { Controller = Engine::GameObject::Create("Ads")->AddComponent<AdMobController>(); });
    Frames(1); // Start: initialisation asked
    EXPECT_TRUE(Network->RaisesEventsOnMainThread());
    EXPECT_EQ(Network->InterstitialLoads(), 0) << "loads wait for the initialisation to complete";
    Frames(1); // initialised: every kind asked for
    EXPECT_EQ(Network->InterstitialLoads(), 1);
    EXPECT_EQ(Network->RewardedLoads(), 1);
    EXPECT_EQ(Network->BannerLoads(), 1);
    EXPECT_FALSE(AdMobController::InterstitialAd.Get()) << "no answer inside the frame that asked";
    EXPECT_FALSE(AdMobController::HasRewardedAd());
    Frames(1);
    EXPECT_TRUE(AdMobController::InterstitialAd.Get());
    EXPECT_TRUE(AdMobController::HasRewardedAd());
    EXPECT_TRUE(Logged("<Varnet.Services.AdMobController>: Loading the interstitial ad."));
    EXPECT_TRUE(Logged("<Varnet.Services.AdMobController>: Interstitial ad loaded with response : "));
    EXPECT_TRUE(Logged("<Varnet.Services.AdMobController>: Rewarded ad loaded with response : "));
    // The default of -1 tells a stored refusal, 0, from a value that was never written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Save::PrefConsts::PERSONALIZED_AD_CONSENT, -1), 0)
        << "no consent service answered: not obtained";
    EXPECT_FALSE(Network->SameAppKeyEnabled());
}

TEST_F(AdMobControllerTest, ConsentObtainedIsStoredAndTurnsTheSameAppKeyOn) {
    // Replaced before Start, as the answer is stored and passed to the network during start-up.
    AdMobController::ConsentObtained = [] { return true; };
    Start({});
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Save::PrefConsts::PERSONALIZED_AD_CONSENT, -1), 1);
    EXPECT_TRUE(Network->SameAppKeyEnabled());
}

// --- when an ordinary interstitial shows ------------------------------------------------------

struct EligibilityCase {
    const char* Name;
    Launch Setup;
    // What happens between the launch and the request (seconds of play, levels started, ...).
    std::function<void(AdMobControllerTest&)> Before;
    // The expected outcome: true for an advert, false for the action handed straight back.
    bool Shows;
};

// Joins the fixture to the case table, so a row is a fresh launch with its own setup.
class AdMobControllerEligibilityTest : public AdMobControllerTest,
                                       public ::testing::WithParamInterface<EligibilityCase> {};

TEST_P(AdMobControllerEligibilityTest, AnInterstitialShowsOnlyWhenItIsDue) {
    Start(GetParam().Setup);
    GetParam().Before(*this);
    // Read before the request is raised. No frame is stepped in between, so an immediate answer
    // carries this same number.
    const std::int64_t asked = Engine::Time::frameCount();
    AdRequests::ShowInterstitial.Raise(NextAction::LevelScreen);
    if (!GetParam().Shows) {
        // Handed straight back, in the frame of the request, with nothing shown.
        EXPECT_EQ(Closed, (std::vector<NextAction>{NextAction::LevelScreen}));
        EXPECT_EQ(ClosedFrame, asked);
        // Further frames show that a refused request is not kept and served later, and that its
        // action does not come back twice.
        Frames(4);
        EXPECT_EQ(Loading, 0);
        EXPECT_EQ(Opened, 0);
        EXPECT_EQ(Closed.size(), 1u);
        return;
    }
    EXPECT_TRUE(Closed.empty()) << "the action waits for the advert";
    // The loading announcement comes inside the request itself; the opening needs the frames that
    // follow.
    EXPECT_EQ(Loading, 1);
    Frames(4);
    EXPECT_EQ(Opened, 1);
    EXPECT_EQ(Closed, (std::vector<NextAction>{NextAction::LevelScreen}));
}

// Meets the time and level conditions together: two different levels have started, and 11 s is
// past the 10 s first cooldown. A case that uses it and still expects no advert is therefore held
// back by its own setting.
const auto PlayLevels = [](AdMobControllerTest& fx) {
    AdMobControllerTest::StartLevel(1);
    AdMobControllerTest::StartLevel(2);
    fx.Seconds(11.0f);
};

// The cases vary one condition at a time around a launch with a 10 s first cooldown: 5 s of play
// is too early and 11 s is enough. The last argument turns the case name into the test name, so
// names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdMobControllerEligibilityTest,
    ::testing::Values(EligibilityCase{"LaterLaunchBeforeFirstCooldown",
                                      {2, 10, 30, false},
                                      [](AdMobControllerTest& fx) { fx.Seconds(5.0f); },
                                      false},
                      EligibilityCase{"LaterLaunchAfterFirstCooldown",
                                      {2, 10, 30, false},
                                      [](AdMobControllerTest& fx) { fx.Seconds(11.0f); },
                                      true},
                      EligibilityCase{"FirstLaunchInItsFirstLevel",
                                      {1, 10, 30, false},
                                      [](AdMobControllerTest& fx) {
                                          // The cooldown is over here too; on a first launch the
                                          // player's first level alone keeps the advert away.
                                          AdMobControllerTest::StartLevel(1);
                                          fx.Seconds(11.0f);
                                      },
                                      false},
                      EligibilityCase{"FirstLaunchRestartingItsFirstLevel",
                                      {1, 10, 30, false},
                                      [](AdMobControllerTest& fx) {
                                          AdMobControllerTest::StartLevel(1);
                                          // Starting level 1 again is still the first level: what
                                          // matters is the level reached, not how many starts were
                                          // announced.
                                          AdMobControllerTest::StartLevel(1);
                                          fx.Seconds(11.0f);
                                      },
                                      false},
                      EligibilityCase{"FirstLaunchFromItsSecondLevel", {1, 10, 30, false}, PlayLevels, true},
                      EligibilityCase{"TestingSwitchOn", {2, 10, 30, true}, PlayLevels, false},
                      EligibilityCase{"ReviewFlowLaunched",
                                      {2, 10, 30, false},
                                      [](AdMobControllerTest& fx) {
                                          PlayLevels(fx);
                                          // Everything else is due, so the review flag alone
                                          // blocks the advert.
                                          fx.Controller->GooglePlayReviewAsked(true);
                                      },
                                      false},
                      EligibilityCase{"ReviewFlagClearedByTheNextLevel",
                                      {2, 10, 30, false},
                                      [](AdMobControllerTest& fx) {
                                          PlayLevels(fx);
                                          fx.Controller->GooglePlayReviewAsked(true);
                                          // The start of another level lifts the flag. The
                                          // cooldown has already run out, so the request shows an
                                          // advert without further waiting.
                                          AdMobControllerTest::StartLevel(3);
                                      },
                                      true},
                      EligibilityCase{"NoLaunchCounted", {0, 10, 30, false}, PlayLevels, false}),
    [](const ::testing::TestParamInfo<EligibilityCase>& c) { return std::string(c.param.Name); });

TEST_F(AdMobControllerTest, TestingStillShowsPopupInterstitialsAfterTheCooldown) {
    // The same settings with Testing on stop an ordinary interstitial in the TestingSwitchOn case;
    // only the kind of request differs here.
    Start({2, 10, 30, true});
    Seconds(11.0f);
    AdRequests::ShowPopupInterstitial.Raise(NextPopupAction::LevelEnd);
    EXPECT_TRUE(PopupClosed.empty());
    Frames(4);
    EXPECT_EQ(Opened, 1);
    EXPECT_EQ(PopupClosed, (std::vector<NextPopupAction>{NextPopupAction::LevelEnd}));
    EXPECT_TRUE(Closed.empty()) << "a popup request is answered as a popup";
}

TEST_F(AdMobControllerTest, TheFirstInterstitialWaitsFirstIACDAndLaterOnesIACD) {
    Start({2, 10, 30, false});
    Seconds(11.0f);
    AskInterstitial();
    ASSERT_EQ(Opened, 1);
    // The shown advert was forgotten; the next occasion finds none, shows nothing and loads one.
    Seconds(31.0f);
    // Counted after the wait, so that the difference below belongs to the one request that finds
    // no advert.
    const int loads = Network->InterstitialLoads();
    // The 31 s have passed, so this request is due but has nothing to show. It is handed back, and
    // the advert it loads serves the next request.
    AskInterstitial();
    EXPECT_EQ(Opened, 1);
    EXPECT_EQ(Network->InterstitialLoads(), loads + 1);
    // Due again 30 s after the one shown, not 10.
    AskInterstitial();
    EXPECT_EQ(Opened, 2);
    // 15 s later: past FirstIACD, within IACD. Were it due, the first of two requests would load
    // an advert and the second show it.
    Seconds(15.0f);
    AskInterstitial();
    AskInterstitial();
    EXPECT_EQ(Opened, 2) << "15 s after the last is still within IACD";
    // One request at first, two after the 31 s and two after the 15 s make five, whether or not
    // they showed an advert.
    EXPECT_EQ(Closed.size(), 5u) << "every request is handed back exactly once";
}

TEST_F(AdMobControllerTest, TheFirstLaunchRestartsItsCooldownWithFirstIACD) {
    Start({1, 10, 30, false});
    PlayLevels(*this);
    AskInterstitial();
    ASSERT_EQ(Opened, 1);
    // On a later launch this would be near 30. The tolerance covers the frames run since the timer
    // was set: four frames at 60 a second are about 0.07 s.
    EXPECT_NEAR(Controller->CooldownTimer, 10.0f, 0.2f);
}

TEST_F(AdMobControllerTest, NormalInterstitialHandsTheActionBackOnlyWhenClosed) {
    Network->Behaviour.Instant = false;
    // The close control appears after one second, so the three seconds waited below leave it ready
    // to press with the advert still open.
    Network->Behaviour.CloseControlDelay = 1.0f;
    // With both cooldowns at zero, time does not hold the advert back.
    Start({2, 0, 0, false});
    Frames(1);
    AdRequests::ShowInterstitial.Raise(NextAction::LevelStart);
    Seconds(3.0f);
    EXPECT_EQ(Opened, 1);
    EXPECT_TRUE(Closed.empty()) << "the card is still up";
    auto* presenter = Engine::FindObjectOfType<Engine::HouseAdPresenter>();
    ASSERT_TRUE(presenter->CloseControl());
    EXPECT_TRUE(Selector->Lock) << "the puzzle takes no touch under a full-screen advert";
    EXPECT_TRUE(AdMobController::FullScreenAdShowing);
    presenter->CloseControl()->onClick.Invoke();
    // The close is reported on a later frame, and the action, the lock and the showing flag are
    // checked only after it.
    Frames(2);
    EXPECT_EQ(Closed, (std::vector<NextAction>{NextAction::LevelStart}));
    EXPECT_FALSE(Selector->Lock);
    EXPECT_FALSE(AdMobController::FullScreenAdShowing);
}

TEST_F(AdMobControllerTest, AnInterstitialNeverInterruptsADrag) {
    Start({2, 0, 0, false});
    Frames(1);
    auto* piece = Engine::GameObject::Create("Piece")->AddComponent<Gameplay::Piece>();
    // A selected piece is what the controller takes for a drag in progress.
    Selector->SelectedPiece = piece;
    AdRequests::ShowInterstitial.Raise(NextAction::None);
    // Half a second with the piece held: the request waits and is not even announced as loading.
    Frames(30);
    EXPECT_EQ(Loading, 0);
    EXPECT_EQ(Opened, 0);
    Selector->SelectedPiece = nullptr;
    // Letting go is enough. The waiting request goes ahead without being raised again, and None is
    // handed back like any other action.
    Frames(4);
    EXPECT_EQ(Opened, 1);
    EXPECT_EQ(Closed, (std::vector<NextAction>{NextAction::None}));
}

TEST_F(AdMobControllerTest, AFailedShowHandsTheActionBackAtOnceAndLoadsAnother) {
    // The advert still loads normally and only its showing fails, so the request gets past the
    // check for a loaded advert.
    Network->Behaviour.InterstitialFailsToShow = true;
    Start({2, 0, 0, false});
    Frames(1);
    const int loads = Network->InterstitialLoads();
    AdRequests::ShowPopupInterstitial.Raise(NextPopupAction::LevelFail);
    Frames(1); // past the ad-break frame: the advert is asked to show
    EXPECT_TRUE(PopupClosed.empty());
    Frames(1); // its failure comes back, and with it the action
    EXPECT_EQ(PopupClosed, (std::vector<NextPopupAction>{NextPopupAction::LevelFail}));
    EXPECT_EQ(Opened, 0);
    // The failed advert is not kept for another try; a new one is requested as soon as the failure
    // is known.
    EXPECT_EQ(Network->InterstitialLoads(), loads + 1);
    Frames(5);
    EXPECT_EQ(PopupClosed.size(), 1u) << "handed back once only";
}

struct LoadFailureCase {
    const char* Name;
    Engine::LocalAdBehaviour::Load Load;
    // The text the network gives as its reason, expected at the end of the log line.
    const char* Error;
};

class AdMobControllerLoadFailureTest : public AdMobControllerTest,
                                       public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(AdMobControllerLoadFailureTest, AFailedLoadIsLoggedKeepsNoAdvertAndTheNextShowAttemptAsksAgain) {
    // Set before Start, which is where the first loads are made and fail.
    Network->Behaviour.Interstitial = GetParam().Load;
    Network->Behaviour.Rewarded = GetParam().Load;
    Start({2, 0, 0, false});
    EXPECT_TRUE(Logged(std::string("interstitial ad failed to load an ad with error : ") + GetParam().Error));
    EXPECT_TRUE(Logged(std::string("Rewarded ad failed to load an ad with error : ") + GetParam().Error));
    EXPECT_FALSE(AdMobController::InterstitialAd.Get());
    EXPECT_FALSE(AdMobController::HasRewardedAd());
    // Taken after the failed start-up load, to show that it is the next request that asks again.
    const int loads = Network->InterstitialLoads();
    AdRequests::ShowInterstitial.Raise(NextAction::LevelScreen);
    // No frame is stepped after the request: with no advert held, both the hand-back and the new
    // load happen inside it.
    EXPECT_EQ(Closed, (std::vector<NextAction>{NextAction::LevelScreen}));
    EXPECT_EQ(Network->InterstitialLoads(), loads + 1);
    // Only the latest load's keywords are compared, here those of the interstitial just asked for.
    EXPECT_EQ(Network->LastKeywords(), (std::vector<std::string>{AdMobController::InterstitialKeyword}));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AdMobControllerLoadFailureTest,
    ::testing::Values(LoadFailureCase{"NoFill", Engine::LocalAdBehaviour::Load::NoFill, "No fill"},
                      LoadFailureCase{"Error", Engine::LocalAdBehaviour::Load::Error, "Internal error"}),
    [](const ::testing::TestParamInfo<LoadFailureCase>& c) { return std::string(c.param.Name); });

// --- rewarded videos -----------------------------------------------------------------------------

class AdMobControllerRewardTest : public AdMobControllerTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(AdMobControllerRewardTest, AWatchedVideoPaysTheButtonThatAskedAndClearsTheTag) {
    Start({});
    const std::string tag = GetParam();
    // The tag is set before the request, as the button would do, and decides which reward event
    // fires.
    Controller->RVButtonClicked = tag;
    AdRequests::ShowRewarded.Raise();
    Frames(4);
    // Tags are matched exactly. "Hint" differs from "hint" in its capital and is as unknown as the
    // empty tag.
    const bool known = tag == "hint" || tag == "extras" || tag == "rvAd" || tag == "skip" || tag == "retry";
    // An unknown tag is paid to nobody; the video still ran to its end, so nothing waits either.
    EXPECT_EQ(Rewards, known ? std::vector<std::string>{tag} : std::vector<std::string>{});
    // Cleared for unknown tags as well, so a later video cannot pay an earlier button.
    EXPECT_EQ(Controller->RVButtonClicked, "");
    EXPECT_TRUE(AdMobController::HasRewardedAd()) << "the next video is asked for as soon as one opens";
}

// Five tags that have a reward event, then three that have none.
INSTANTIATE_TEST_SUITE_P(Tags, AdMobControllerRewardTest,
                         ::testing::Values("hint", "extras", "rvAd", "skip", "retry", "", "levelComplete",
                                           "Hint"));

TEST_F(AdMobControllerTest, AVideoClosedEarlyPaysNothingAndSaysSo) {
    Network->Behaviour.Instant = false;
    Start({});
    Controller->RVButtonClicked = "extras";
    AdRequests::ShowRewarded.Raise();
    // Half a second in, the video is up and can be closed, but has not yet earned its reward.
    Frames(30);
    auto* presenter = Engine::FindObjectOfType<Engine::HouseAdPresenter>();
    ASSERT_TRUE(presenter->CloseControl());
    presenter->CloseControl()->onClick.Invoke();
    Frames(2);
    // The unpaid event is the only entry, so whoever asked for the video can stop waiting without
    // granting anything.
    EXPECT_EQ(Rewards, (std::vector<std::string>{"unpaid"}));
    EXPECT_EQ(Controller->RVButtonClicked, "");
}

TEST_F(AdMobControllerTest, AVideoThatFailsToShowPaysNothingAndSaysSo) {
    // Ends the same way as closing early: one unpaid event and an empty tag, though the video
    // never opened.
    Network->Behaviour.RewardedFailsToShow = true;
    Start({});
    Controller->RVButtonClicked = "hint";
    AdRequests::ShowRewarded.Raise();
    Frames(3);
    EXPECT_EQ(Rewards, (std::vector<std::string>{"unpaid"}));
    EXPECT_EQ(Controller->RVButtonClicked, "");
}

TEST_F(AdMobControllerTest, AVideoRestartsTheInterstitialCooldownWhateverItsState) {
    Start({2, 10, 30, false});
    Seconds(20.0f);
    // 20 s of play on a 10 s cooldown leave the timer near -10, so the interstitial was already
    // due.
    ASSERT_LT(Controller->CooldownTimer, 0.0f);
    Controller->RVButtonClicked = "hint";
    AdRequests::ShowRewarded.Raise();
    // The timer goes to IACD, not FirstIACD, as soon as the video is requested. No frame has
    // passed, so the value can be compared without allowing for elapsed time.
    EXPECT_FLOAT_EQ(Controller->CooldownTimer, 30.0f);
}

// --- banner ----------------------------------------------------------------------------------------

TEST_F(AdMobControllerTest, TheFirstLaunchNeverLoadsNorShowsABanner) {
    // Session 1 marks the first launch; Start has already run the frames in which a later launch
    // loads its banner.
    Start({1, 10, 30, false});
    AdRequests::ShowBanner.Raise();
    AdRequests::HideBanner.Raise();
    EXPECT_EQ(Network->BannerLoads(), 0);
    // Not even a banner loaded by hand.
    Controller->RequestBanner();
    // Lets the hand-made load be answered, so that a missing advert cannot be why nothing shows.
    Frames(1);
    AdRequests::ShowBanner.Raise();
    AdRequests::HideBanner.Raise();
    EXPECT_TRUE(Banner.empty());
    // Asks the presenter directly, as the empty event list alone would not prove that nothing was
    // drawn.
    EXPECT_FALSE(Engine::FindObjectOfType<Engine::HouseAdPresenter>()->IsBannerShown());
}

TEST_F(AdMobControllerTest, LaterLaunchesShowAndHideTheBannerWithItsHeight) {
    Start({2, 10, 30, false});
    AdRequests::ShowBanner.Raise();
    AdRequests::HideBanner.Raise();
    EXPECT_EQ(Banner, (std::vector<bool>{true, false}));
    // The height is overwritten by each banner event, so this is the value sent with the hide, the
    // later of the two.
    EXPECT_FLOAT_EQ(BannerHeight, 162.0f);
}

TEST_F(AdMobControllerTest, ABannerAskedForWhileLoadingShowsWhenItArrives) {
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, 2);
    Rt->LoadScene(
        "ads", [this] { Controller = Engine::GameObject::Create("Ads")->AddComponent<AdMobController>(); });
    // After this frame only initialisation has been asked for; the banner load itself goes out on
    // the next one.
    Frames(1);
    AdRequests::ShowBanner.Raise(); // the gameplay screen shows on the first frame
    EXPECT_TRUE(Banner.empty());
    // The load goes out on the first of these frames and is answered on the second. The earlier
    // request is remembered and met once, without being raised again.
    Frames(3);
    EXPECT_EQ(Banner, (std::vector<bool>{true}));
}

TEST_F(AdMobControllerTest, TestingSuppressesTheBanner) {
    Start({2, 10, 30, true});
    // Session 2 would otherwise show the banner, so Testing is what holds it back.
    AdRequests::ShowBanner.Raise();
    EXPECT_TRUE(Banner.empty());
}

// --- log lines -------------------------------------------------------------------------------------

TEST_F(AdMobControllerTest, EventLinesAreWrittenOnlyWhileTesting) {
    // The first video runs with Testing off, to show that the same events leave no lines behind.
    Start({2, 0, 0, false});
    Controller->RVButtonClicked = "hint";
    AdRequests::ShowRewarded.Raise();
    Frames(4);
    EXPECT_FALSE(Logged("HandleRVAdOpened event received"));
    // Switched on in the middle of the run, so the setting has to be read when an event arrives
    // and not only at start-up.
    Utils::Persistent::GameData()->Testing = true;
    // The first video cleared the tag, so it is set again. The advert for this second showing was
    // loaded when the first one opened.
    Controller->RVButtonClicked = "hint";
    AdRequests::ShowRewarded.Raise();
    Frames(4);
    EXPECT_TRUE(Logged("<Varnet.Services.AdMobController>: HandleRVAdOpened event received"));
    EXPECT_TRUE(Logged("<Varnet.Services.AdMobController>: HandleRVAdEarnedReward event received"));
    EXPECT_TRUE(Logged("<Varnet.Services.AdMobController>: HandleRVAdClosed event received"));
}
