/*
 * Listens to board, level, power-up, session and notification events and passes what they yield
 * through LogEvent as EventArg values. Awake starts the dependency check; a good answer runs
 * through OnDependencies to InitializeServices, which sets up the service and sends the backlog.
 * ServicesInitialized alone decides whether LogEvent sends or stores, so handlers may fire before
 * the service is ready. If the check fails, the flag stays false and events go on collecting in
 * the queue.
 */
#include "services/Analytics.h"

#include "gameplay/board/Board.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenEvents.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "save/Persistent.h"
#include "services/LocalNotification.h"
#include "services/SessionTracker.h"

#include <algorithm>
#include <cstdio>

namespace Varnet::Services {

namespace {
constexpr const char* FullName = "Varnet::Services::Analytics";
// The service ends a session after half an hour in the background.
constexpr double SessionTimeoutSeconds = 30.0 * 60.0;
} // namespace

std::string Analytics::LevelEventName(Gameplay::Mode mode, int number) {
    const char* prefix = mode == Gameplay::Mode::Time    ? "Level_Time_"
                         : mode == Gameplay::Mode::Moves ? "Level_Moves_"
                                                         : "Level_";
    char digits[16];
    // Pads to at least four digits and never cuts: 7 gives "0007", 12345 stays "12345". The
    // longest int, sign and terminator included, takes 12 of the 16 characters.
    std::snprintf(digits, sizeof digits, "%04d", number);
    return prefix + std::string(digits);
}

void Analytics::Log(const std::string& message) {
    if (Utils::Persistent::GameData()->Testing)
        Engine::Debug::Log(Engine::Debug::FormatQualified(FullName, message));
}

void Analytics::Awake() {
    // Asked once, when the component is made; the answer comes back on a later frame.
    Engine::Ref<Analytics> self = this;
    // The answer can arrive after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    Engine::AnalyticsService::Current().CheckAndFixDependencies([self](Engine::DependencyStatus status) {
        if (self) self->OnDependencies(status);
    });
}

void Analytics::OnDependencies(Engine::DependencyStatus status) {
    DependencyStatus = status;
    if (status != Engine::DependencyStatus::Available) {
        Log(std::string("Could not resolve all dependencies: ") + Engine::DependencyStatusName(status));
        return;
    }
    // Raised before ServicesInitialized is set, so an event logged by a listener here still joins
    // the queue and goes out with the backlog, in its turn.
    OnServicesDependenciesFixed.Raise();
    InitializeServices();
}

void Analytics::InitializeServices() {
    Engine::AnalyticsService& service = Engine::AnalyticsService::Current();
    service.SetAnalyticsCollectionEnabled(true);
    service.SetSessionTimeoutDuration(SessionTimeoutSeconds);
    // Must be set before the loop. With the flag still false, LogEvent would look up each queued
    // event, find it already in the queue and send nothing. With it set, LogEvent no longer
    // touches EventQueue, so the loop's iterators stay valid.
    ServicesInitialized = true;
    // Read this once; what is sent from now on no longer passes through the queue.
    for (const EventArg& e : EventQueue)
        LogEvent(e);
}

void Analytics::LogEvent(const EventArg& e) {
    if (ServicesInitialized) {
        Log("Name: " + e.Name + "\nParameterName: " + e.ParameterName +
            "\nParameterValue: " + e.ParameterValue);
        Engine::AnalyticsService::Current().LogEvent(e.Name, e.ParameterName, e.ParameterValue);
        return;
    }
    // Equality covers the name and both parameter fields. Two different levels started while
    // waiting keep their own level events but share one plain "Start".
    if (std::find(EventQueue.begin(), EventQueue.end(), e) == EventQueue.end()) EventQueue.push_back(e);
}

void Analytics::OnEnable() {
    // The handlers capture this, so their handles are kept in _Subscriptions for OnDisable to let
    // go of; a new handler belongs in the same list.
    _Subscriptions.push_back(Gameplay::Board::LevelStart.Subscribe([this](int id) { LevelStart(id); }));
    _Subscriptions.push_back(Gameplay::Board::LevelResume.Subscribe([this](int id) { LevelResume(id); }));
    _Subscriptions.push_back(Gameplay::Board::LevelReplay.Subscribe([this](int id) { LevelReplay(id); }));
    _Subscriptions.push_back(
        SessionTracker::GameStart.Subscribe([this](int session) { OnGameStart(session); }));
    _Subscriptions.push_back(
        Gameplay::LevelManager::LevelComplete.Subscribe([this](int id) { LevelPass(id); }));
    _Subscriptions.push_back(Gameplay::ScreenEvents::LevelBack.Subscribe([this](int id) { LevelBack(id); }));
    _Subscriptions.push_back(Gameplay::PreviewHint::HintPowerUpConsumed.Subscribe(
        [this](int index) { HintPowerUpConsumed(index); }));
    _Subscriptions.push_back(Gameplay::PreviewHint::TimePowerUpConsumed.Subscribe(
        [this](int index) { TimePowerUpConsumed(index); }));
    _Subscriptions.push_back(Gameplay::PreviewHint::MovesPowerUpConsumed.Subscribe(
        [this](int index) { MovesPowerUpConsumed(index); }));
    _Subscriptions.push_back(LocalNotification::GameOpened.Subscribe(
        [this](const std::string& id) { GameOpenedViaNotification(id); }));
}

void Analytics::OnDisable() {
    _Subscriptions.clear();
}

void Analytics::LevelAction(int number, const char* action) {
    // The mode is read when the action happens, not passed in: in Time mode level 12 is logged as
    // "Level_Time_0012". LevelManager::Mode must therefore already be that of the level reported.
    LogEvent(EventArg(LevelEventName(Gameplay::LevelManager::Mode, number), ACTION, action));
}

void Analytics::LevelStart(int levelID) {
    LevelAction(levelID, BEGIN);
    // A second event without the level number, so starts can be counted across all levels;
    // LevelPass does the same for completions.
    LogEvent(EventArg(BEGIN, "", ""));
}

void Analytics::LevelResume(int levelID) {
    LevelAction(levelID, RESUME);
}

void Analytics::LevelReplay(int levelID) {
    LevelAction(levelID, REPLAY);
}

void Analytics::LevelPass(int levelID) {
    LevelAction(levelID, PASS);
    LogEvent(EventArg(PASS, "", ""));
}

void Analytics::LevelBack(int levelID) {
    LevelAction(levelID, BACK);
}

// The power-up events carry the zero-based level index; named as it comes, a hint on level 7
// would be counted under level 6, so it is turned into the level's number like every other event.
void Analytics::HintPowerUpConsumed(int levelIndex) {
    LevelAction(levelIndex + 1, HINT);
}

void Analytics::TimePowerUpConsumed(int levelIndex) {
    LevelAction(levelIndex + 1, TIME);
}

void Analytics::MovesPowerUpConsumed(int levelIndex) {
    LevelAction(levelIndex + 1, MOVES);
}

void Analytics::OnGameStart(int session) {
    // Only session number 1 is reported; later sessions pass without an event.
    if (session == 1) LogEvent(EventArg(SESSION_START_FIRST, "", ""));
}

void Analytics::GameOpenedViaNotification(const std::string& value) {
    // The value is the reminder's Id as raised by LocalNotification, such as "8_Hour".
    LogEvent(EventArg(NOTIFICATION_CLICK, ACTION, value));
}

} // namespace Varnet::Services
