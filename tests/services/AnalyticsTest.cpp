/*
 * Raises the game's own static events and checks which analytics records reach a recording
 * service. The fixture installs the recorder before it loads a scene holding the component under
 * test, and the recorder answers the dependency check when a test tells it to. Until that answer
 * is Available, records wait in the component's EventQueue; afterwards they go out in the order
 * they were raised, and later ones are sent directly. Tests therefore depend on whether Ready
 * comes before or after the events are raised.
 */
#include "services/Analytics.h"

#include "gameplay/board/Board.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenEvents.h"
#include "platform/core/GameObject.h"
#include "services/LocalNotification.h"
#include "services/RecordingServices.h"
#include "services/SessionTracker.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Testing::RecordingAnalytics;
using Varnet::Gameplay::Mode;
using Varnet::Services::Analytics;
using Sent = RecordingAnalytics::Sent;

namespace {

class AnalyticsTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Service = std::make_shared<RecordingAnalytics>();
        Engine::AnalyticsService::Set(Service);
        Rt->LoadScene("analytics", [this] {
            Component = Engine::GameObject::Create("Analytics")->AddComponent<Analytics>();
        });
    }
    void TearDown() override {
        // The service is held in static state, so it is cleared here to keep this test's recorder
        // from reaching the next test.
        Engine::AnalyticsService::Set(nullptr);
        EngineFixture::TearDown();
    }
    // Each test picks the moment of the answer, so events can be raised while the component is
    // still waiting or once it may send.
    void Ready() { Service->Answer(Engine::DependencyStatus::Available); }

    std::shared_ptr<RecordingAnalytics> Service;
    // Belongs to its game object in the scene, not to the fixture, and must not be used once that
    // object is destroyed.
    Analytics* Component = nullptr;
};

struct NameCase {
    Mode mode;
    int number;
    const char* expected;
};

struct HandlerCase {
    const char* what;
    Mode mode;
    std::function<void()> raise;
    // The complete list in sending order; an empty one means that the event must send nothing.
    std::vector<Sent> expected;
};

} // namespace

// Numbers are padded with zeros, never cut: 7 becomes 0007 and 12345 keeps its five digits. Relax
// adds no mode word to the prefix, while Time and Moves do.
TEST(AnalyticsLevelEventName, PrefixByModeAndAtLeastFourDigits) {
    const NameCase cases[] = {
        {Mode::Relax, 7, "Level_0007"},        {Mode::Time, 12, "Level_Time_0012"},
        {Mode::Moves, 12, "Level_Moves_0012"}, {Mode::Relax, 12345, "Level_12345"},
        {Mode::Relax, 0, "Level_0000"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(Analytics::LevelEventName(c.mode, c.number), c.expected) << c.expected;
}

TEST_F(AnalyticsTest, EachGameEventSendsItsEventsInOrder) {
    using Varnet::Gameplay::Board;
    using Varnet::Gameplay::LevelManager;
    using Varnet::Gameplay::PreviewHint;
    // Starting and passing a level send two records each, one named after the level and a plain
    // one without parameters. The other level events send the level record alone.
    const std::vector<HandlerCase> cases = {
        {"start",
         Mode::Relax,
         [] { Board::LevelStart.Raise(7); },
         {{"Level_0007", "Action", "Start"}, {"Start", "", ""}}},
        {"pass",
         Mode::Moves,
         [] { LevelManager::LevelComplete.Raise(12); },
         {{"Level_Moves_0012", "Action", "Pass"}, {"Pass", "", ""}}},
        {"resume", Mode::Relax, [] { Board::LevelResume.Raise(3); }, {{"Level_0003", "Action", "Resume"}}},
        {"replay",
         Mode::Time,
         [] { Board::LevelReplay.Raise(2); },
         {{"Level_Time_0002", "Action", "Replay"}}},
        {"back",
         Mode::Relax,
         [] { Varnet::Gameplay::ScreenEvents::LevelBack.Raise(5); },
         {{"Level_0005", "Action", "Back"}}},
        // The power-ups hand in the zero-based index: level 7 is index 6.
        {"hint",
         Mode::Relax,
         [] { PreviewHint::HintPowerUpConsumed.Raise(6); },
         {{"Level_0007", "Action", "HintPowerup"}}},
        {"time",
         Mode::Time,
         [] { PreviewHint::TimePowerUpConsumed.Raise(0); },
         {{"Level_Time_0001", "Action", "TimePowerup"}}},
        {"moves",
         Mode::Moves,
         [] { PreviewHint::MovesPowerUpConsumed.Raise(11); },
         {{"Level_Moves_0012", "Action", "MovesPowerup"}}},
        {"first launch",
         Mode::Relax,
         [] { Varnet::Services::SessionTracker::GameStart.Raise(1); },
         {{"Session_start_first", "", ""}}},
        {"later launch", Mode::Relax, [] { Varnet::Services::SessionTracker::GameStart.Raise(2); }, {}},
        {"reminder",
         Mode::Relax,
         [] { Varnet::Services::LocalNotification::GameOpened.Raise("24_Hour"); },
         {{"Notification_Click", "Action", "24_Hour"}}},
    };
    // Without this the records would stay in the component's queue and every non-empty expectation
    // would fail.
    Ready();
    for (const HandlerCase& c : cases) {
        Service->Events.clear();
        // The raised events carry just a number, so the mode in the level name comes from this
        // static field, which must be set before the event is raised.
        LevelManager::Mode = c.mode;
        c.raise();
        EXPECT_EQ(Service->Events, c.expected) << c.what;
    }
}

TEST_F(AnalyticsTest, EventsBeforeTheServiceIsReadyGoOutInTheirOrderOnceItIs) {
    Varnet::Gameplay::Board::LevelStart.Raise(1);
    Varnet::Services::SessionTracker::GameStart.Raise(1);
    Varnet::Gameplay::LevelManager::LevelComplete.Raise(1);
    EXPECT_TRUE(Service->Events.empty());
    // Three events make five records: two for the start, one for the first session and two for the
    // pass.
    EXPECT_EQ(Component->EventQueue.size(), 5u);

    int fixed = 0;
    Engine::Subscription token = Analytics::OnServicesDependenciesFixed.Subscribe([&] {
        ++fixed;
        // The order is checked inside the callback because the queue has already gone out by the
        // time Ready returns.
        EXPECT_TRUE(Service->Events.empty()) << "announced after the queue went out";
    });
    Ready();
    EXPECT_EQ(fixed, 1);
    EXPECT_TRUE(Component->ServicesInitialized);
    EXPECT_TRUE(Service->Collecting);
    EXPECT_DOUBLE_EQ(Service->Timeout, 1800.0);
    const std::vector<Sent> expected = {{"Level_0001", "Action", "Start"},
                                        {"Start", "", ""},
                                        {"Session_start_first", "", ""},
                                        {"Level_0001", "Action", "Pass"},
                                        {"Pass", "", ""}};
    EXPECT_EQ(Service->Events, expected);

    // From now on straight out.
    Varnet::Gameplay::Board::LevelStart.Raise(2);
    // The five queued records plus the two of this start.
    EXPECT_EQ(Service->Events.size(), 7u);
}

// A record equal to one already waiting is not added again. The second replay of level 4 matches
// the first in name and parameters, while level 5 differs in name.
TEST_F(AnalyticsTest, TheSameEventIsQueuedOnce) {
    Varnet::Gameplay::Board::LevelReplay.Raise(4);
    Varnet::Gameplay::Board::LevelReplay.Raise(4);
    Varnet::Gameplay::Board::LevelReplay.Raise(5);
    Ready();
    EXPECT_EQ(Service->Events,
              (std::vector<Sent>{{"Level_0004", "Action", "Replay"}, {"Level_0005", "Action", "Replay"}}));
}

TEST_F(AnalyticsTest, UnavailableServicesSendNothingAndStartNothing) {
    int fixed = 0;
    Engine::Subscription token = Analytics::OnServicesDependenciesFixed.Subscribe([&] { ++fixed; });
    Varnet::Gameplay::Board::LevelStart.Raise(1);
    Service->Answer(Engine::DependencyStatus::UnavailableMissing);
    // Raised after the refusal, to show that events are still queued then and not sent.
    Varnet::Gameplay::Board::LevelStart.Raise(2);
    EXPECT_EQ(fixed, 0);
    EXPECT_FALSE(Component->ServicesInitialized);
    EXPECT_EQ(Component->DependencyStatus, Engine::DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(Service->Events.empty());
    // Both starts stay queued; their plain "Start" only once, being the same record.
    EXPECT_EQ(Component->EventQueue.size(), 3u);
}

TEST_F(AnalyticsTest, AnAnswerAfterTheComponentIsGoneIsDropped) {
    Varnet::Gameplay::Board::LevelStart.Raise(1);
    // The dependency check is still open here, so its answer arrives with no component left to
    // take it. Component dangles from this line on, which is why only Service is examined below.
    Engine::Object::DestroyImmediate(Component->gameObject());
    Ready();
    EXPECT_TRUE(Service->Events.empty());
}

TEST_F(AnalyticsTest, ADisabledComponentHearsNothing) {
    // Being ready first matters: otherwise an empty list could just mean that the record was
    // waiting in the queue.
    Ready();
    Component->gameObject()->SetActive(false);
    Varnet::Gameplay::Board::LevelStart.Raise(1);
    EXPECT_TRUE(Service->Events.empty());
}
