#pragma once

#include "save/PlayerData.h"

#include <string>
#include <vector>

namespace Varnet::UserInterface {

// The numbers behind the chests, with no scene: how many stars each star chest needs, what it
// holds, where its reward icons land, and what a top-three week pays. Chests count from 1.
class ChestTable {
public:
    // Chests 1-7 and 8-14 are two runs of seven; 15-112 repeat a third run fourteen times.
    static constexpr int TableSize = 112;
    static constexpr int RunLength = 7;

    struct Rewards {
        int Hint = 0, Time = 0, Moves = 0;
        bool operator==(const Rewards&) const = default;
    };
    // Offsets along x from the row's centre, one per icon.
    struct Landing {
        float Hint = 0.0f, Time = 0.0f, Moves = 0.0f;
        bool operator==(const Landing&) const = default;
    };

    // The star target of every chest of the table, chest k at index k - 1.
    static std::vector<int> Criteria();
    // Past the table the last run keeps repeating, so the chest never stops; below 1 counts as 1.
    static int Target(int chestNumber);
    // 1, 2 or 3; also the amount of each power-up the chest grants.
    static int Tier(int chestNumber);
    // 1-7: the chest's place in its run, which decides the kinds of power-up.
    static int Place(int chestNumber);
    static Rewards RewardsOf(int chestNumber);
    // Where the granted icons land, as offsets from the centre of the row; width is the width
    // the row spreads over, and the integer steps keep the icons on whole units.
    static Landing LandingOffsets(const Rewards& granted, int width);

    // What the leaderboard chest adds to each of the three power-ups for last week's rank.
    static int LeaderBoardReward(int rank);

    // The stars one completion adds to the chest: the improvement of the level's best. A replay
    // that does worse adds nothing rather than taking stars away.
    static int StarsGained(int starsThisPlay, int previousBest);

    // Brings a chest number or star count that no play could have produced back into range and
    // says what was changed, one line per field; empty when the record was sound. totalStars is
    // every star the player holds in Time and Moves: the chests cannot have used more than that.
    static std::vector<std::string> Repair(Save::PlayerData& data, int totalStars);
};

} // namespace Varnet::UserInterface
