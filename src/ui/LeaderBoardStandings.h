#pragma once

#include "platform/core/RandomStream.h"
#include "save/LBPlayerEntry.h"
#include "save/PlayerData.h"

#include <string>
#include <vector>

namespace Varnet::UserInterface {

// The rules of the weekly board on the player record alone: the weekly reset with its head
// start, the daily gains and their bound, the ranking. No scene, no clock, no save: the caller
// hands in the day and a random stream and saves afterwards.
class LeaderBoardStandings {
public:
    static constexpr const char* PlayerName = "YOU";

    // The widest daily gain of a simulated player (exclusive) for a player with this many stars.
    static int DailyBound(int totalStars);
    // Most stars first; an entry only moves past strictly fewer stars, so ties keep their order.
    static void SortPlayersArray(std::vector<Save::LBPlayerEntry>& players);
    // Position of the entry named "YOU"; 0 when there is none.
    static int FindPlayerIndex(const std::vector<Save::LBPlayerEntry>& players);
    // Stars never go below 0, nor wrap past the largest int.
    static int AddStars(int stars, int gain);

    // A new week: last week's top three is recorded (when a week was set up before), then the
    // roster (ordered by ID) replaces the board with the first entry as "YOU" at 0 stars, and from
    // Tuesday on every other entry starts at (weekday - 1) x 0..9 stars.
    static void WeeklySetUp(Save::PlayerData& data, std::vector<Save::LBPlayerEntry> roster, int weekday,
                            int weekNumber, Engine::RandomStream& random);
    // A new day: every entry but the player's gains 0 .. bound - 1 stars.
    static void DailyUpdate(Save::PlayerData& data, int dayOfMonth, Engine::RandomStream& random);

    // Brings a stored board back in line with the roster: one entry per roster ID (missing ones
    // come from the roster, unknown and repeated ones go), exactly one "YOU", no negative stars.
    // The stored order is kept; a missing "YOU" is added last. Returns what was wrong, empty
    // when nothing was.
    static std::string Repair(std::vector<Save::LBPlayerEntry>& players,
                              const std::vector<Save::LBPlayerEntry>& roster, int playerStars);
};

} // namespace Varnet::UserInterface
