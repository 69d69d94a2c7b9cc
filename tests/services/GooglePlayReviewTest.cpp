/*
 * Drives the in-app review component through a local review service, from the request made at
 * launch to the closing of the card. Launch builds the component and runs a few frames, after
 * which ReviewFlowReady tells whether a review can be shown. A completed level or the player's
 * consent then starts the flow, which the fixture records in Launched and Cards. The preferences,
 * the frequency and a request failure have to be set before Launch, a launch failure after it.
 */
#include "services/GooglePlayReview.h"

#include "gameplay/level/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/services/LocalReviewService.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

using Varnet::Services::GooglePlayReview;
namespace Prefs = Varnet::Save;

namespace {

class GooglePlayReviewTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::ResetForTesting();
        Service = std::make_shared<Engine::LocalReviewService>();
        Engine::ReviewService::Set(Service);
        // The card stays open until a test calls the stored function, which lets it look at the
        // state both before and after closing.
        _Card = Engine::LocalReviewService::CardRequested.Subscribe(
            [this](std::function<void()> closed) { Cards.push_back(std::move(closed)); });
        _Launched =
            GooglePlayReview::ReviewAppFlowLaunched.Subscribe([this](bool on) { Launched.push_back(on); });
        Varnet::Utils::Persistent::GameData()->RateUsFrequency = 3;
    }
    void TearDown() override {
        // Both handlers capture this fixture, so they are dropped before the service and the
        // engine are taken down.
        _Card.Reset();
        _Launched.Reset();
        Engine::ReviewService::Set(nullptr);
        EngineFixture::TearDown();
        Engine::PlayerPrefs::ResetForTesting();
    }
    // A returning player who agreed in the rate-us popup.
    static void Agreed(int session = 2, int agreed = 1) {
        // Session 2 with consent 1 is the passing pair; the table of refusals below changes one of
        // the two at a time.
        Engine::PlayerPrefs::SetInt(Prefs::PrefConsts::SESSION, session);
        Engine::PlayerPrefs::SetInt(Prefs::PrefConsts::PLAYER_AGREED_TO_REVIEW, agreed);
    }
    void Launch() {
        Rt->LoadScene("review", [this] {
            Component = Engine::GameObject::Create("GooglePlayReview")->AddComponent<GooglePlayReview>();
        });
        // Gives the review request time to finish, so ReviewFlowReady is settled when a test reads
        // it.
        Frames(3);
    }
    static int AskedThisSession() {
        // The fallback of -1 keeps "never written" apart from a recorded 0.
        return Engine::PlayerPrefs::GetInt(Prefs::PrefConsts::HAS_ASKED_FOR_REVIEW_THIS_SESSION, -1);
    }

    std::shared_ptr<Engine::LocalReviewService> Service;
    GooglePlayReview* Component = nullptr;
    std::vector<std::function<void()>> Cards;
    std::vector<bool> Launched;

private:
    Engine::Subscription _Card, _Launched;
};

struct FrequencyCase {
    int level;
    int frequency;
    bool passes;
};

} // namespace

TEST(GooglePlayReviewFrequency, MultiplesOfTheSettingNeverForZeroEveryLevelForOne) {
    // A level passes when it divides evenly by the frequency: 6 and 3 pass, 4 and 3 leave 1 and
    // fail. Zero has to be caught before the division. INT_MIN with -1 needs care as well, because
    // the quotient 2147483648 does not fit an int and the remainder is then undefined in C++,
    // though the expected answer is true.
    const FrequencyCase cases[] = {
        {3, 3, true},       {6, 3, true},  {9, 3, true},   {4, 3, false}, {1, 3, false},
        {5, 0, false},      {0, 0, false}, {7, 1, true},   {7, -1, true}, {INT_MIN, -1, true},
        {INT_MIN, 1, true}, {-6, 3, true}, {10, 10, true},
    };
    for (const FrequencyCase& c : cases)
        EXPECT_EQ(GooglePlayReview::FrequencyAllows(c.level, c.frequency), c.passes)
            << c.level << " % " << c.frequency;
}

TEST_F(GooglePlayReviewTest, AQualifyingCompletionShowsTheCardOnceAndRecordsIt) {
    Agreed();
    Launch();
    ASSERT_TRUE(Component->ReviewFlowReady);
    // The preferences were cleared in SetUp and Agreed does not write this key, so 0 means it was
    // reset during the launch.
    EXPECT_EQ(AskedThisSession(), 0);
    Varnet::Gameplay::LevelManager::LevelComplete.Raise(4);
    EXPECT_TRUE(Cards.empty()) << "level 4 is no multiple of 3";
    // The launch event and the loss of readiness are checked without running a frame: both happen
    // inside Raise. The card itself follows a frame later.
    Varnet::Gameplay::LevelManager::LevelComplete.Raise(3);
    EXPECT_EQ(Launched, std::vector<bool>{true});
    EXPECT_FALSE(Component->ReviewFlowReady);
    Frames(1);
    ASSERT_EQ(Cards.size(), 1u);
    EXPECT_EQ(AskedThisSession(), 0) << "recorded before the card closed";
    Cards[0]();
    Frames(3);
    EXPECT_EQ(AskedThisSession(), 1);
    // Level 6 passes the frequency rule, so it is the spent request that keeps a second card away.
    Varnet::Gameplay::LevelManager::LevelComplete.Raise(6);
    Frames(2);
    EXPECT_EQ(Cards.size(), 1u) << "one review per launch";
}

TEST_F(GooglePlayReviewTest, ThePlayersOwnYesLaunchesTheFlowAtOnce) {
    Agreed();
    Launch();
    GooglePlayReview::ReviewConsentGranted.Raise(9);
    Frames(1);
    EXPECT_EQ(Cards.size(), 1u);
}

TEST_F(GooglePlayReviewTest, NoReviewWithoutEveryCondition) {
    struct Case {
        const char* what;
        int session;
        int agreed;
        int frequency;
    };
    const Case cases[] = {
        {"first launch", 1, 1, 3},
        {"the player said no", 2, 0, 3},
        {"frequency 0", 2, 1, 0},
    };
    for (const Case& c : cases) {
        // Clears what the row before left behind. Each row then departs from the passing set of
        // session 2, consent 1 and frequency 3 in a single value, so that value must be what stops
        // the review.
        Engine::PlayerPrefs::ResetForTesting();
        Agreed(c.session, c.agreed);
        Varnet::Utils::Persistent::GameData()->RateUsFrequency = c.frequency;
        Launch();
        Varnet::Gameplay::LevelManager::LevelComplete.Raise(3);
        Frames(2);
        EXPECT_TRUE(Cards.empty()) << c.what;
        EXPECT_TRUE(Launched.empty()) << c.what;
    }
}

TEST_F(GooglePlayReviewTest, AFailedRequestLeavesThePromptOffForTheLaunch) {
    Agreed();
    // Has to come before Launch, because the request is made while Launch runs its frames.
    Service->FailNextRequest(Engine::ReviewErrorCode::PlayStoreNotFound);
    Launch();
    EXPECT_FALSE(Component->ReviewFlowReady);
    Varnet::Gameplay::LevelManager::LevelComplete.Raise(3);
    Frames(2);
    EXPECT_TRUE(Cards.empty());
}

TEST_F(GooglePlayReviewTest, AFailedLaunchSpendsTheRequestWithoutRecordingIt) {
    Agreed();
    Launch();
    // Set after Launch, when the request has already succeeded, so the failure strikes the showing
    // of the card.
    Service->FailNextLaunch(Engine::ReviewErrorCode::InternalError);
    Varnet::Gameplay::LevelManager::LevelComplete.Raise(3);
    Frames(3);
    EXPECT_TRUE(Cards.empty());
    EXPECT_EQ(AskedThisSession(), 0);
    // The request's result is dropped even though no card appeared, which is why level 6 below
    // does not try again.
    EXPECT_FALSE(Component->PlayReviewInfo);
    Varnet::Gameplay::LevelManager::LevelComplete.Raise(6);
    Frames(2);
    EXPECT_TRUE(Cards.empty());
}
