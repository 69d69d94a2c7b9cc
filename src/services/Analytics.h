#pragma once

#include "gameplay/level/Mode.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Subscription.h"
#include "platform/services/AnalyticsService.h"
#include "services/EventArg.h"

#include <string>
#include <vector>

namespace Varnet::Services {

// Turns the game's events into analytics events and hands them to the analytics service. It also
// runs the one start-up check of the platform services: until that check answers "available",
// events wait in EventQueue, in the order they were raised; after it they go out at once. Lives
// for the whole run in the game scene.
class Analytics : public Engine::Component {
public:
    static constexpr const char* SESSION_START_FIRST = "Session_start_first";
    static constexpr const char* BEGIN = "Start";
    static constexpr const char* RESUME = "Resume";
    static constexpr const char* REPLAY = "Replay";
    static constexpr const char* PASS = "Pass";
    static constexpr const char* BACK = "Back";
    static constexpr const char* HINT = "HintPowerup";
    static constexpr const char* TIME = "TimePowerup";
    static constexpr const char* MOVES = "MovesPowerup";
    static constexpr const char* NOTIFICATION_CLICK = "Notification_Click";
    static constexpr const char* ACTION = "Action";

    // The platform services are ready: the remote configuration starts its fetch on it.
    static inline Engine::Event<> OnServicesDependenciesFixed;

    // UnavailableOther until the check has answered.
    Engine::DependencyStatus DependencyStatus = Engine::DependencyStatus::UnavailableOther;
    bool ServicesInitialized = false;
    std::vector<EventArg> EventQueue;

    // "Level_0007", "Level_Time_0012", "Level_Moves_0003", "Level_12345".
    static std::string LevelEventName(Gameplay::Mode mode, int number);

    // Sends the event, or queues it (once) while the service is not ready.
    void LogEvent(const EventArg& e);

    void LevelStart(int levelID);
    void LevelResume(int levelID);
    void LevelReplay(int levelID);
    void LevelPass(int levelID);
    void LevelBack(int levelID);
    void HintPowerUpConsumed(int levelIndex);
    void TimePowerUpConsumed(int levelIndex);
    void MovesPowerUpConsumed(int levelIndex);
    void OnGameStart(int session);
    void GameOpenedViaNotification(const std::string& value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "Analytics"; }

private:
    void OnDependencies(Engine::DependencyStatus status);
    void InitializeServices();
    void LevelAction(int number, const char* action);
    static void Log(const std::string& message);

    std::vector<Engine::Subscription> _Subscriptions;
};

} // namespace Varnet::Services
