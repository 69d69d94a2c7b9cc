/*
 * Picks the board positions for the list, leaving out the podium's three and limiting the rest to
 * a window around the player.
 */
#include "ui/LeaderBoardRows.h"

#include <algorithm>

namespace Varnet::UserInterface {

LeaderBoardRows LeaderBoardRows::For(int player, int count) {
    LeaderBoardRows rows;
    const int last = std::min(count, MaxRank); // one past the last position shown
    if (player >= 0 && player <= 2) {
        rows.PodiumPlayer = player;
        for (int k = 3; k < std::min(last, Around); ++k)
            rows.Positions.push_back(k);
        return rows;
    }
    // Player 120 of 200 gets 70 to 119, then 120, then 121 to 169; player 5 starts at 3.
    for (int k = std::max(3, player - Around); k < player; ++k)
        rows.Positions.push_back(k);
    rows.Positions.push_back(player);
    for (int k = player + 1; k < std::min(player + Around, last); ++k)
        rows.Positions.push_back(k);
    return rows;
}

} // namespace Varnet::UserInterface
