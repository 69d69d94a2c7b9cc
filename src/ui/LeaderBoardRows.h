#pragma once

#include <vector>

namespace Varnet::UserInterface {

// Which places the popup shows for a board of `count` entries with the player at `player`
// (zero-based): the podium holds places 1-3; the list holds up to fifty places on each side of
// the player, never a podium place again, never past the last entry, and below the player never
// past rank 999. The list always has the player's own row when the podium has not.
struct LeaderBoardRows {
    static constexpr int Around = 50;
    static constexpr int MaxRank = 999;

    int PodiumPlayer = -1;      // 0, 1 or 2 when the player stands on the podium, else -1
    std::vector<int> Positions; // the list's positions from the top, the player's included

    static LeaderBoardRows For(int player, int count);
};

} // namespace Varnet::UserInterface
