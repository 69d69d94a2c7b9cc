#pragma once

#include "save/PlayerData.h"

#include <array>
#include <string>
#include <vector>

namespace Varnet::UserInterface {

// The eight daily missions in their fixed order: what each asks, which counter of the player
// record it watches, what claiming it grants and which mission follows. Pure: the menu asks, the
// record is changed in place, saving is the caller's.
class MissionCycle {
public:
    static constexpr int Count = 8;
    // The stock targets; the menu carries its own copy so the scene may tune them.
    static constexpr std::array<int, Count> DefaultTargets{6, 15, 10, 5, 5, 2, 2, 2};

    enum class Counter { Levels, Stars, Powerups };
    enum class PowerUp { Hint, Time, Moves };

    struct Reward {
        PowerUp Grant;
        std::string ChestShows; // "hint", "time" or "moves": what the mission chest announces
        int NextMission;
    };

    static bool IsMission(int id) { return id >= 1 && id <= Count; }
    // Mission 8 wraps round to 1.
    static int Next(int id);
    static Counter CounterOf(int id);
    static int Progress(const Save::PlayerData& data, int id);
    // "Solve 6 levels", "Use 2 hints in any mode", ...
    static std::string Name(int id, int target);
    // The reward of claiming mission id (1..8).
    static Reward RewardOf(int id);
    // Adds the power-up to the record.
    static void Grant(Save::PlayerData& data, PowerUp powerUp);
    static void ResetCounters(Save::PlayerData& data);

    // Puts a damaged mission state back into the cycle and returns one line per repair (none when
    // the record was sound, so a second call stays quiet). A mission number outside the cycle
    // restarts it at mission 1; a completed mission with no known reward to claim does too; a
    // timer that is not a number or longer than a day gets a fresh day; an unknown last-played
    // mode reads as Relax. Progress, stars and power-ups are never touched.
    static std::vector<std::string> Repair(Save::PlayerData& data);
};

} // namespace Varnet::UserInterface
