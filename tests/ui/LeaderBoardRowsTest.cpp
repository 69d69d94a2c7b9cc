/*
 * Checks which places of the standings become rows in the leaderboard's list and which podium
 * step, if any, the player holds, for rosters of 30 to 2000 entries.
 */
#include "ui/LeaderBoardRows.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using Varnet::UserInterface::LeaderBoardRows;

// Half-open run of zero-based places: Range(3, 50) is 3 to 49, shown as ranks 4 to 50. An end at
// or below the start gives an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> v(static_cast<std::size_t>(std::max(0, to - from)));
    std::iota(v.begin(), v.end(), from);
    return v;
}

std::vector<int> Join(std::vector<int> a, int player, const std::vector<int>& b) {
    a.push_back(player);
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LeaderBoardRowsTest, TheListHoldsTheRightPlaces) {
    struct Case {
        const char* Name;
        int Player;
        int Count;
        int Podium;
        std::vector<int> Positions;
    };
    // PodiumPlayer is the player's place from 0 to 2, or -1 further down. Places 0 to 2 stay out
    // of the rows, so the 52nd has 48 rows above instead of fifty.
    const Case cases[] = {
        {"1st: ranks 4-50", 0, 121, 0, Range(3, 50)},
        {"2nd: ranks 4-50", 1, 121, 1, Range(3, 50)},
        {"3rd on a short roster: to the last entry", 2, 30, 2, Range(3, 30)},
        {"4th: the list starts with the player", 3, 121, -1, Join({}, 3, Range(4, 53))},
        {"52nd: from rank 4, no podium player again", 51, 121, -1, Join(Range(3, 51), 51, Range(52, 101))},
        {"100th: fifty above and the rest below", 99, 121, -1, Join(Range(49, 99), 99, Range(100, 121))},
        {"last", 120, 121, -1, Join(Range(70, 120), 120, {})},
        {"deep in a huge roster: nothing past rank 999", 990, 2000, -1,
         Join(Range(940, 990), 990, Range(991, 999))},
    };
    for (const Case& c : cases) {
        const LeaderBoardRows rows = LeaderBoardRows::For(c.Player, c.Count);
        EXPECT_EQ(rows.PodiumPlayer, c.Podium) << c.Name;
        EXPECT_EQ(rows.Positions, c.Positions) << c.Name;
    }
}

} // namespace
