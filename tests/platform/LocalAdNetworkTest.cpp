// The local ad network: answers on a later frame, every load outcome, the cards' lives (close
// control after its delay, rewarded countdown paying only when it runs out), one-frame cards in
// instant mode, and a card that waits for a held finger to lift.

#include "platform/services/LocalAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/HouseAdPresenter.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using Engine::AdError;
using Engine::LocalAdBehaviour;
using Engine::LocalAdNetwork;

// Sets the stage for the advert tests: a portrait screen, one creative to draw and helpers that
// step frames by hand. Time passes only through Frames, and the tests count 60 frames as one
// second.
class LocalAdNetworkTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen size fixes the pixel figures checked below: 360 dp across 1080 px gives 3 px
        // per dp.
        Engine::Screen::SetSize(1080, 1920);
        Network = std::make_shared<LocalAdNetwork>();
        Network->Creatives = {{"Title", "Body", "Line", ""}};
    }

    // Loads an interstitial and reports what came back and on which frame.
    std::shared_ptr<Engine::InterstitialAd> LoadInterstitial(std::optional<AdError>& error) {
        // The callback writes to this function's locals by reference, so the answer has to arrive
        // during the single Frames call, before they go out of scope.
        std::shared_ptr<Engine::InterstitialAd> loaded;
        bool answered = false;
        Network->LoadInterstitial("unit", Engine::AdRequest{}.AddKeyword("k"),
                                  [&](std::shared_ptr<Engine::InterstitialAd> ad, const AdError* e) {
                                      answered = true;
                                      loaded = std::move(ad);
                                      // The error comes as a pointer that is null when the load is
                                      // filled, so it is copied out only when there is one. A
                                      // caller's empty optional therefore still means no error.
                                      if (e != nullptr) error = *e;
                                  });
        EXPECT_FALSE(answered) << "a load never answers inside the call";
        Frames(1);
        EXPECT_TRUE(answered) << "the answer comes on the next frame";
        return loaded;
    }
    // Returns null when the load fails or has not answered within one frame, so callers assert on
    // the result before using it.
    std::shared_ptr<Engine::RewardedAd> LoadRewarded() {
        std::shared_ptr<Engine::RewardedAd> loaded;
        Network->LoadRewarded("unit", {}, [&](std::shared_ptr<Engine::RewardedAd> ad, const AdError*) {
            loaded = std::move(ad);
        });
        Frames(1);
        return loaded;
    }
    Engine::HouseAdPresenter* Presenter() { return Engine::FindObjectOfType<Engine::HouseAdPresenter>(); }
    // Presses and releases on separate frames so that the input step sees both. The control must
    // already be active, since only its existence is checked here. A failed ASSERT leaves this
    // helper alone, and the calling test runs on.
    void TapCloseControl() {
        ASSERT_TRUE(Presenter()->CloseControl());
        const Engine::Rect r =
            Presenter()->CloseControl()->GetComponent<Engine::RectTransform>()->screenRect();
        Engine::Input::InjectTouchDown(r.center());
        Frames(1);
        Engine::Input::InjectTouchUp(r.center());
        Frames(1);
    }

    std::shared_ptr<LocalAdNetwork> Network;
};

// One load outcome and what must come back. The code is compared only when an error arrives, so
// the 0 of the filled case is never looked at, while the 0 of the Error case is a real
// expectation.
struct LoadCase {
    const char* name;
    LocalAdBehaviour::Load load;
    bool filled;
    int code;
};

class LocalAdNetworkLoadTest : public LocalAdNetworkTest, public ::testing::WithParamInterface<LoadCase> {};

} // namespace

TEST_P(LocalAdNetworkLoadTest, ALoadAnswersOnTheNextFrameWithTheAdvertOrTheError) {
    Network->Behaviour.Interstitial = GetParam().load;
    std::optional<AdError> error;
    auto ad = LoadInterstitial(error);
    // Exactly one of advert and error may come back: a filled load has no error, and a failed one
    // has no advert.
    EXPECT_EQ(static_cast<bool>(ad), GetParam().filled);
    EXPECT_EQ(error.has_value(), !GetParam().filled);
    if (error) {
        EXPECT_EQ(error->Code, GetParam().code);
    }
    // The keywords of the request are recorded whatever the outcome, so this holds for the failed
    // loads too.
    EXPECT_EQ(Network->LastKeywords(), (std::vector<std::string>{"k"}));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LocalAdNetworkLoadTest,
                         ::testing::Values(LoadCase{"Fill", LocalAdBehaviour::Load::Fill, true, 0},
                                           LoadCase{"NoFill", LocalAdBehaviour::Load::NoFill, false, 3},
                                           LoadCase{"Error", LocalAdBehaviour::Load::Error, false, 0}),
                         [](const ::testing::TestParamInfo<LoadCase>& c) {
                             // The text becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(c.param.name);
                         });

TEST_F(LocalAdNetworkTest, InitialisationCompletesOnALaterFrame) {
    bool done = false;
    Network->Initialize([&] { done = true; });
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(LocalAdNetworkTest, TheInterstitialCloseControlComesAfterItsDelayAndIsAFullTouchTarget) {
    // Two seconds are 120 frames. The card opens on the first frame, 60 more are about half the
    // delay, and another 62 make 122, just past it.
    Network->Behaviour.CloseControlDelay = 2.0f;
    std::optional<AdError> error;
    auto ad = LoadInterstitial(error);
    ASSERT_TRUE(ad);
    int opened = 0, closed = 0;
    auto a = ad->OnAdFullScreenContentOpened.Subscribe([&] { ++opened; });
    auto b = ad->OnAdFullScreenContentClosed.Subscribe([&] { ++closed; });
    ad->Show();
    EXPECT_EQ(opened, 0) << "showing is answered on a later frame";
    Frames(1);
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(Presenter()->IsShowingFullScreen());
    EXPECT_FALSE(Presenter()->CloseControl()->gameObject()->activeInHierarchy());
    Frames(60);
    EXPECT_FALSE(Presenter()->CloseControl()->gameObject()->activeInHierarchy()) << "one second in of two";
    Frames(62);
    ASSERT_TRUE(Presenter()->CloseControl()->gameObject()->activeInHierarchy());
    const Engine::Rect r = Presenter()->CloseControl()->GetComponent<Engine::RectTransform>()->screenRect();
    // 144 px is 48 dp at the 3 px per dp of this screen.
    EXPECT_GE(r.width, 144.0f);
    EXPECT_GE(r.height, 144.0f);
    EXPECT_EQ(closed, 0);
    TapCloseControl();
    // The tap itself takes two frames; one more is allowed for the close to be reported.
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Presenter()->IsShowingFullScreen());
    EXPECT_FALSE(ad->CanShowAd()) << "an interstitial shows once";
}

TEST_F(LocalAdNetworkTest, AnInterstitialThatFailsToShowSaysSoOnALaterFrame) {
    Network->Behaviour.InterstitialFailsToShow = true;
    std::optional<AdError> error;
    auto ad = LoadInterstitial(error);
    ASSERT_TRUE(ad);
    std::optional<AdError> failed;
    int opened = 0;
    // Both events are watched, because a failed show must report the failure and must not report
    // an opening as well.
    auto a = ad->OnAdFullScreenContentFailed.Subscribe([&](const AdError& e) { failed = e; });
    auto b = ad->OnAdFullScreenContentOpened.Subscribe([&] { ++opened; });
    ad->Show();
    EXPECT_FALSE(failed);
    Frames(1);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->Code, 1);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(Presenter()->IsShowingFullScreen());
}

TEST_F(LocalAdNetworkTest, ARewardedVideoPaysWhenItsCountdownRunsOutThenCloses) {
    // After two frames nearly the full two seconds are left and the text still reads 2; after 62
    // just under one is left and it reads 1. Dropping the fraction would give 1 and 0. By frame
    // 124 the 120 frames of the countdown are over and the reward is due.
    Network->Behaviour.RewardedSeconds = 2.0f;
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    int paid = 0, closed = 0;
    auto c = ad->OnAdFullScreenContentClosed.Subscribe([&] {
        // Checked inside the close callback, because the totals at the end could not tell which of
        // the two came first.
        EXPECT_EQ(paid, 1) << "the reward comes before the close";
        ++closed;
    });
    ad->Show([&](const Engine::AdReward&) { ++paid; });
    Frames(2);
    ASSERT_TRUE(Presenter()->CountdownText());
    EXPECT_EQ(Presenter()->CountdownText()->text(), "Reward in 2");
    Frames(60);
    EXPECT_EQ(Presenter()->CountdownText()->text(), "Reward in 1");
    EXPECT_EQ(paid, 0);
    Frames(62);
    EXPECT_EQ(paid, 1);
    Frames(60);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Presenter()->IsShowingFullScreen());
}

TEST_F(LocalAdNetworkTest, ARewardedVideoClosedEarlyPaysNothing) {
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    int paid = 0, closed = 0;
    auto c = ad->OnAdFullScreenContentClosed.Subscribe([&] { ++closed; });
    ad->Show([&](const Engine::AdReward&) { ++paid; });
    // Half a second in, the countdown must still be running. RewardedSeconds is left at its
    // default here, so that default has to stay longer than this wait.
    Frames(30);
    TapCloseControl();
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(paid, 0);
    // Ten more seconds give a countdown that survived the close time to run out and pay wrongly.
    Frames(10 * 60);
    EXPECT_EQ(paid, 0) << "nothing pays after the close";
}

TEST_F(LocalAdNetworkTest, InstantCardsShowForOneFrameAndPayAtOnce) {
    Network->Behaviour = LocalAdBehaviour::For(Engine::AdsMode::Instant);
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    int paid = 0, opened = 0, closed = 0;
    auto a = ad->OnAdFullScreenContentOpened.Subscribe([&] { ++opened; });
    auto c = ad->OnAdFullScreenContentClosed.Subscribe([&] { ++closed; });
    ad->Show([&](const Engine::AdReward&) { ++paid; });
    // The first frame opens the card and the second both pays and closes it, so the state in
    // between can be seen only by stepping one frame at a time.
    Frames(1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Presenter()->IsShowingFullScreen());
    Frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Presenter()->IsShowingFullScreen());
}

TEST_F(LocalAdNetworkTest, AFullScreenCardWaitsForAHeldFingerToLift) {
    // An instant card would open on the next frame, so 30 frames without an opening can only come
    // from the held finger.
    Network->Behaviour.Instant = true;
    std::optional<AdError> error;
    auto ad = LoadInterstitial(error);
    ASSERT_TRUE(ad);
    int opened = 0;
    auto a = ad->OnAdFullScreenContentOpened.Subscribe([&] { ++opened; });
    Engine::Input::InjectTouchDown({500, 900});
    // The frame lets the press register as held before the card is asked for.
    Frames(1);
    ad->Show();
    Frames(30);
    EXPECT_EQ(opened, 0) << "the finger still holds something of the game";
    Engine::Input::InjectTouchUp({500, 900});
    Frames(3);
    EXPECT_EQ(opened, 1);
}

TEST_F(LocalAdNetworkTest, ABannerIsHiddenUntilShownAndReportsItsHeightInScreenPixels) {
    auto banner = Network->CreateBanner(
        "unit", Engine::AdSize::PortraitAnchoredAdaptive(Engine::AdSize::FullWidth), Engine::AdPosition::Top);
    int loaded = 0;
    auto a = banner->OnBannerAdLoaded.Subscribe([&] { ++loaded; });
    // Loading answers a frame later and leaves the banner hidden. Show and Hide, in contrast, take
    // effect inside the call, so no frame is stepped after them.
    banner->LoadAd({});
    EXPECT_EQ(loaded, 0);
    Frames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(Presenter()->IsBannerShown());
    banner->Show();
    EXPECT_TRUE(Presenter()->IsBannerShown());
    // 360 dp wide: 54 dp tall, 162 px on the 1080-wide screen.
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 162.0f);
    banner->Hide();
    EXPECT_FALSE(Presenter()->IsBannerShown());
}
