/*
 * Holds the rules of the daily-mission cycle: what each mission is called, which counter measures
 * it, what it pays and which one follows. The functions keep no state of their own; they read or
 * change the record passed in, and saving it is left to the caller. Repair brings a damaged record
 * back to a state the other functions can work with.
 */
#include "ui/MissionCycle.h"

#include "gameplay/level/ModeProgress.h"

#include <cmath>

namespace Varnet::UserInterface {

namespace {

struct Entry {
    const char* Prefix;
    const char* Suffix;
    MissionCycle::Counter Counter;
};

// Row order is the mission id minus one. Several missions share a counter, so it must be zeroed
// between missions. Count fixes the length: an extra row does not compile, and a missing one would
// leave null strings.
constexpr std::array<Entry, MissionCycle::Count> Missions{{
    {"Solve ", " levels", MissionCycle::Counter::Levels},
    {"Collect ", " stars", MissionCycle::Counter::Stars},
    {"Solve ", " levels in Time mode", MissionCycle::Counter::Levels},
    {"Solve ", " levels in Moves mode", MissionCycle::Counter::Levels},
    {"Solve ", " levels in Relax mode", MissionCycle::Counter::Levels},
    {"Use ", " extra time powerup", MissionCycle::Counter::Powerups},
    {"Use ", " extra moves powerup", MissionCycle::Counter::Powerups},
    {"Use ", " hints in any mode", MissionCycle::Counter::Powerups},
}};

// An id outside the cycle falls back to mission 1's row, which keeps the index in range; callers
// that care test IsMission first.
const Entry& EntryOf(int id) {
    return Missions[static_cast<std::size_t>(MissionCycle::IsMission(id) ? id - 1 : 0)];
}

} // namespace

int MissionCycle::Next(int id) {
    return id >= Count || id < 1 ? 1 : id + 1;
}

MissionCycle::Counter MissionCycle::CounterOf(int id) {
    return EntryOf(id).Counter;
}

int MissionCycle::Progress(const Save::PlayerData& data, int id) {
    switch (CounterOf(id)) {
    case Counter::Levels:
        return data.MissionLevels;
    case Counter::Stars:
        return data.MissionStars;
    case Counter::Powerups:
        return data.MissionPowerups;
    }
    return 0;
}

// Mission 3 with a target of 10 reads "Solve 10 levels in Time mode".
std::string MissionCycle::Name(int id, int target) {
    const Entry& entry = EntryOf(id);
    return entry.Prefix + std::to_string(target) + entry.Suffix;
}

// Each result holds the power-up to grant, the name the chest shows and the next mission. The last
// must stay in step with Next; the default case covers mission 8 and wraps to 1.
MissionCycle::Reward MissionCycle::RewardOf(int id) {
    // Missions 5 and 6 reward what the chest announces: the time and moves missions that follow
    // them then start with one of the power-up they ask for in hand.
    switch (id) {
    case 1:
        return {PowerUp::Hint, "hint", 2};
    case 2:
        return {PowerUp::Time, "time", 3};
    case 3:
        return {PowerUp::Moves, "moves", 4};
    case 4:
        return {PowerUp::Moves, "moves", 5};
    case 5:
        return {PowerUp::Time, "time", 6};
    case 6:
        return {PowerUp::Moves, "moves", 7};
    case 7:
        return {PowerUp::Moves, "moves", 8};
    default:
        return {PowerUp::Moves, "moves", 1};
    }
}

void MissionCycle::Grant(Save::PlayerData& data, PowerUp powerUp) {
    switch (powerUp) {
    case PowerUp::Hint:
        data.PowerUpHint += 1;
        break;
    case PowerUp::Time:
        data.PowerUpTime += 1;
        break;
    case PowerUp::Moves:
        data.PowerUpMoves += 1;
        break;
    }
}

void MissionCycle::ResetCounters(Save::PlayerData& data) {
    data.MissionLevels = 0;
    data.MissionStars = 0;
    data.MissionPowerups = 0;
}

// Fixes the record in place and returns one note per fix, so an empty list means nothing was
// changed. MissionID 0 is valid only while MissionCompletedID names a mission whose reward can be
// claimed.
std::vector<std::string> MissionCycle::Repair(Save::PlayerData& data) {
    std::vector<std::string> notes;
    if (data.MissionID != 0 && !IsMission(data.MissionID)) {
        notes.push_back("the daily mission " + std::to_string(data.MissionID) +
                        " is not one of the eight; the cycle starts again at mission 1");
        data.MissionID = 1;
        ResetCounters(data);
        data.StartTimer = true;
        data.MissionCompleted = "no";
    } else if (data.MissionID == 0 && !IsMission(data.MissionCompletedID)) {
        notes.push_back("a completed daily mission waits with no reward to claim (mission " +
                        std::to_string(data.MissionCompletedID) + "); the cycle starts again at mission 1");
        data.MissionID = 1;
        data.MissionCompletedID = 0;
        ResetCounters(data);
        data.StartTimer = true;
        data.MissionCompleted = "no";
    }
    // The finite test is needed because a NaN compares false with the limit and would slip
    // through.
    if (!std::isfinite(data.MissionTime) || data.MissionTime > Save::PlayerData::DefaultMissionTime) {
        notes.push_back("the daily-mission timer reads " + std::to_string(data.MissionTime) +
                        " s, more than a day or not a number; the mission gets a fresh day");
        data.MissionTime = Save::PlayerData::DefaultMissionTime;
    }
    Gameplay::Mode mode;
    if (!data.LastPlayedMode.empty() && !Gameplay::ModeProgress::FromStoredName(data.LastPlayedMode, mode)) {
        notes.push_back("the last played mode \"" + data.LastPlayedMode + "\" is unknown; it reads as Relax");
        data.LastPlayedMode = Gameplay::ModeProgress::StoredName(Gameplay::Mode::Relax);
    }
    return notes;
}

} // namespace Varnet::UserInterface
