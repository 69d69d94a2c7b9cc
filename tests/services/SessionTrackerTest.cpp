/*
 * Checks that SessionTracker counts one session per launch, keeps the count in the "Session"
 * preference and announces it through GameStart. SetUp clears the preferences and the tracker
 * before it subscribes, and Announced then gathers the numbers in order. Launch stands in for a
 * new process, and the tests compare what was announced with what was stored.
 */
#include "services/SessionTracker.h"

#include "platform/core/GameObject.h"
#include "platform/resources/PlayerPrefs.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using Varnet::Services::SessionTracker;

namespace {

class SessionTrackerTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::ResetForTesting();
        SessionTracker::ResetForTesting();
        _Token = SessionTracker::GameStart.Subscribe([this](int session) { Announced.push_back(session); });
    }
    void TearDown() override {
        // The callback writes into this fixture, so it is dropped before the fixture goes away.
        _Token.Reset();
        SessionTracker::ResetForTesting();
        Engine::PlayerPrefs::ResetForTesting();
        EngineFixture::TearDown();
    }
    // One launch: a fresh process reads the stored preferences and opens the game scene.
    void Launch() {
        SessionTracker::ResetForTesting();
        Engine::PlayerPrefs::Reload();
        Rt->LoadScene("launch",
                      [] { Engine::GameObject::Create("Session")->AddComponent<SessionTracker>(); });
        Frames(1);
    }
    std::vector<int> Announced;

private:
    Engine::Subscription _Token;
};

} // namespace

TEST_F(SessionTrackerTest, EachLaunchCountsOnceAndSurvivesARelaunch) {
    Launch();
    Launch();
    Launch();
    EXPECT_EQ(Announced, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Session"), 3);
}

TEST_F(SessionTrackerTest, LoadingTheSceneAgainInOneLaunchDoesNotCountAgain) {
    Launch();
    // Skips the reset and reload that Launch does, so for the tracker this is still the same
    // launch.
    Rt->LoadScene("again", [] { Engine::GameObject::Create("Session")->AddComponent<SessionTracker>(); });
    Frames(1);
    EXPECT_EQ(Announced, (std::vector<int>{1}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Session"), 1);
}

TEST_F(SessionTrackerTest, ALaunchCountAtTheTopOfIntStaysThereInsteadOfOverflowing) {
    Engine::PlayerPrefs::SetInt("Session", std::numeric_limits<int>::max() - 1);
    // Launch reloads the stored preferences, so the value must be saved first. The first launch
    // goes from max - 1 to max, the second stays at max.
    Engine::PlayerPrefs::Save();
    Launch();
    Launch();
    EXPECT_EQ(Announced,
              (std::vector<int>{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Session"), std::numeric_limits<int>::max());
}
