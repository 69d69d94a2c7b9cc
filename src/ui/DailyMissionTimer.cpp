#include "ui/DailyMissionTimer.h"

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "ui/MissionClock.h"
#include "ui/MissionCycle.h"

namespace Varnet::UserInterface {

Save::Game* DailyMissionTimer::GameOrNull() {
    if (!Game) Game = Utils::Persistent::Game();
    return Game.Get();
}

void DailyMissionTimer::Awake() {
    // Before anything shows the mission: a damaged state is put right once, at load.
    if (Save::Game* game = GameOrNull())
        for (const std::string& note : MissionCycle::Repair(game->Data))
            Engine::Debug::LogWarning("DailyMissionTimer: " + note);
}

void DailyMissionTimer::Start() {
    CalculateTimeLeft();
    StartCoroutine(SaveEvery());
}

Engine::Routine DailyMissionTimer::SaveEvery() {
    for (;;) {
        co_await Engine::WaitForSeconds(SaveInterval);
        SaveGame();
    }
}

void DailyMissionTimer::Update() {
    Save::Game* game = GameOrNull();
    if (game == nullptr) return;
    Save::PlayerData& data = game->Data;
    if (data.StartTimer && data.MissionTime > 0.0f) {
        // Near a full day a float moves in steps of 1/128 s, so taking a frame's 1/60 s off it
        // directly would lose a sixteenth of every frame: the countdown is kept in a double and
        // the record takes its rounded value. Anything else that set the timer is taken up first.
        if (static_cast<float>(_Remaining) != data.MissionTime) _Remaining = data.MissionTime;
        _Remaining -= Engine::Time::deltaTime();
        data.MissionTime = static_cast<float>(_Remaining);
    }
    if (data.MissionTime <= 0.0f && data.StartTimer) {
        data.StartTimer = false;
        TimeEnded = true;
    }
}

// The record is saved by the save component on quit too, but before this one has stored the
// time of day: without it the next start would count the last seconds of play twice.
void DailyMissionTimer::OnApplicationQuit() {
    SaveGame();
}

void DailyMissionTimer::SaveGame() {
    Save::Game* game = GameOrNull();
    if (game == nullptr) return;
    const Engine::DateTime now = Engine::Clock::Now();
    game->Data.GameClosingTime = MissionClock::SecondsSinceMidnight(now);
    game->Data.GameClosingDate = now.Day;
    game->Save();
}

void DailyMissionTimer::CalculateTimeLeft() {
    Save::Game* game = GameOrNull();
    if (game == nullptr) return;
    Save::PlayerData& data = game->Data;
    const MissionClock::Left left = MissionClock::TimeLeft(
        data.MissionTime, {data.GameClosingDate, data.GameClosingTime, data.MissionActivitationTime},
        Engine::Clock::Now());
    data.MissionTime = left.MissionTime;
    if (left.TimeEnded) TimeEnded = true;
}

} // namespace Varnet::UserInterface
