/*
 * Checks the leaderboard's star arithmetic on plain save data, with no scene running: daily bound,
 * stable sort, clamped sum, weekly set-up, daily gains and the repair of a stored board. The
 * set-up and the daily update write into a PlayerData, while sorting and repair work on a bare
 * list of entries. The random stream is passed in with a fixed seed, so a run can be repeated
 * exactly. The player's own count is kept in LBPlayerStars, apart from the entry named YOU, and
 * the weekly tests rely on that split.
 */
#include "ui/LeaderBoardStandings.h"
#include "platform/core/RandomStream.h"
#include "save/PlayerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

using Varnet::Save::LBPlayerEntry;
using Varnet::Save::PlayerData;
using Varnet::UserInterface::LeaderBoardStandings;

// Entry id has 100 + id stars, so a star count shows which entry it came from. ID 0 is the seat
// that the set-up gives to the player.
std::vector<LBPlayerEntry> Roster(int count) {
    std::vector<LBPlayerEntry> roster;
    // Handed over out of ID order: the set-up orders them itself.
    for (int id = count - 1; id >= 0; --id)
        roster.push_back({id, "Sim " + std::to_string(id), "NZ", 100 + id});
    return roster;
}

// Reduces a board to its order, which the names show even where the stars are equal.
std::vector<std::string> Names(const std::vector<LBPlayerEntry>& players) {
    std::vector<std::string> names;
    for (const LBPlayerEntry& p : players)
        names.push_back(p.Name);
    return names;
}

// The cases stand on both sides of each step, such as 49 and 50 or 300 and 301. The bound itself
// is excluded from the draw: 20 means a gain of 0 to 19.
TEST(LeaderBoardStandingsTest, DailyBoundFollowsTheTotalStars) {
    const std::pair<int, int> cases[] = {{0, 20},   {49, 20},  {50, 19},  {100, 19}, {101, 18},
                                         {200, 18}, {201, 17}, {300, 17}, {301, 10}, {5000, 10}};
    for (auto [total, bound] : cases)
        EXPECT_EQ(LeaderBoardStandings::DailyBound(total), bound) << "T = " << total;
}

TEST(LeaderBoardStandingsTest, SortIsDescendingAndKeepsTiesInTheirOrder) {
    struct Case {
        const char* Name;
        std::vector<LBPlayerEntry> Before;
        std::vector<std::string> After;
    };
    const Case cases[] = {
        {"a simulated player ahead of YOU on equal stars stays ahead",
         {{1, "Ana", "", 5}, {0, "YOU", "", 5}, {2, "Ben", "", 7}, {3, "Cai", "", 5}},
         {"Ben", "Ana", "YOU", "Cai"}},
        {"YOU ahead on equal stars stays ahead",
         {{0, "YOU", "", 5}, {1, "Ana", "", 5}, {2, "Ben", "", 2}},
         {"YOU", "Ana", "Ben"}},
        {"reversed order", {{1, "a", "", 1}, {2, "b", "", 2}, {3, "c", "", 3}}, {"c", "b", "a"}},
        {"all equal", {{1, "a", "", 4}, {2, "b", "", 4}, {3, "c", "", 4}}, {"a", "b", "c"}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        // Sorted in place, so a copy is taken and the case table stays const.
        std::vector<LBPlayerEntry> players = c.Before;
        LeaderBoardStandings::SortPlayersArray(players);
        EXPECT_EQ(Names(players), c.After) << c.Name;
    }
}

// The sum is held between 0 and INT_MAX: 3 - 5 gives 0, and INT_MAX - 1 + 5 stops at INT_MAX,
// where a plain int addition would overflow, which is undefined in C++.
TEST(LeaderBoardStandingsTest, StarsNeverGoNegativeNorWrap) {
    EXPECT_EQ(LeaderBoardStandings::AddStars(3, -5), 0);
    EXPECT_EQ(LeaderBoardStandings::AddStars(3, -3), 0);
    EXPECT_EQ(LeaderBoardStandings::AddStars(3, 4), 7);
    EXPECT_EQ(LeaderBoardStandings::AddStars(INT_MAX - 1, 5), INT_MAX);
}

// With no earlier board there is nothing to rank, so the rank stays 0. The 9 stars set beforehand
// show that the set-up clears the player's count instead of finding it at 0 already.
TEST(LeaderBoardStandingsTest, FirstSetUpSeatsYouAtZeroAndAwardsNothing) {
    PlayerData data;
    data.LBPlayerStars = 9;
    Engine::RandomStream random(1);
    LeaderBoardStandings::WeeklySetUp(data, Roster(60), 1, 50, random);
    ASSERT_TRUE(data.LBPlayers.has_value());
    ASSERT_EQ(data.LBPlayers->size(), 60u);
    EXPECT_EQ(data.LBPlayers->at(0).Name, "YOU");
    EXPECT_EQ(data.LBPlayers->at(0).ID, 0);
    EXPECT_EQ(data.LBPlayers->at(0).Stars, 0);
    EXPECT_EQ(data.LBPlayerStars, 0);
    EXPECT_FALSE(data.LBWasPlayerInTop3);
    EXPECT_EQ(data.LBPlayerRank, 0);
    EXPECT_EQ(data.LBSetupWeek, 50);
    // Monday: the roster's own stars, in ID order.
    for (int i = 1; i < 60; ++i)
        EXPECT_EQ(data.LBPlayers->at(static_cast<std::size_t>(i)).Stars, 100 + i);
}

// The head start replaces the roster's stars with (weekday - 1) times a draw r from 0 to 9. On
// weekday 4 the values are 0, 3, 6 and so on up to 27, and dividing by 3 gives r back. Had the
// roster's 100 + id been kept, the quotients would run past 9.
TEST(LeaderBoardStandingsTest, LaterWeekdaysGiveAHeadStartOfWholeStepsOfTheDay) {
    for (int weekday = 2; weekday <= 7; ++weekday) {
        PlayerData data;
        Engine::RandomStream random(static_cast<std::uint64_t>(weekday));
        LeaderBoardStandings::WeeklySetUp(data, Roster(200), weekday, 12, random);
        std::set<int> steps;
        for (std::size_t i = 1; i < data.LBPlayers->size(); ++i) {
            const int stars = data.LBPlayers->at(i).Stars;
            ASSERT_EQ(stars % (weekday - 1), 0) << "weekday " << weekday;
            steps.insert(stars / (weekday - 1));
        }
        // Every r from 0 to 9 turns up among 199 draws, and nothing beyond.
        EXPECT_EQ(steps, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "weekday " << weekday;
        EXPECT_EQ(data.LBPlayers->at(0).Stars, 0);
    }
}

// The final place comes from ranking the last board again with LBPlayerStars as the player's
// count; a place below third is recorded as 0. In the last case YOU was shown fourth with 97 but
// now has 100, level with entry 0, which was ahead, so the rank is 2. With a set-up week of 0 even
// a first place records nothing.
TEST(LeaderBoardStandingsTest, ANewWeekRecordsLastWeeksTopThree) {
    struct Case {
        int SetupWeek;
        int PlayerAt;    // where the board was last shown with the player
        int PlayerStars; // the player's stars as the week ended
        int Rank;
    };
    // Entry k of the last board has 100 - k stars; the player's stars decide the final place.
    const Case cases[] = {
        {51, 0, 100, 1},
        {51, 1, 99, 2},
        {51, 2, 98, 3},
        {51, 3, 97, 0},
        {51, 40, 60, 0},
        {0, 0, 100, 0},
        // Shown first on Monday with no star, the player ends the week last.
        {51, 0, 0, 0},
        // Shown fourth, the stars won since lift the player to second (behind the tie, which was ahead).
        {51, 3, 100, 2}};
    for (const Case& c : cases) {
        PlayerData data;
        data.LBSetupWeek = c.SetupWeek;
        std::vector<LBPlayerEntry> last = Roster(50);
        // Roster counts its IDs down, so the reversal brings ID 0 to the front, where the rotation
        // can move it alone. With PlayerAt 2 the IDs 0, 1, 2, 3 become 1, 2, 0, 3; with PlayerAt 0
        // nothing moves.
        std::reverse(last.begin(), last.end());
        // The seat (ID 0) moved to where the player finished.
        std::rotate(last.begin(), last.begin() + 1, last.begin() + c.PlayerAt + 1);
        last[static_cast<std::size_t>(c.PlayerAt)].Name = "YOU";
        // Stars follow the place and not the ID, so the player's entry holds 100 - PlayerAt, which
        // can differ from the LBPlayerStars set next.
        for (std::size_t k = 0; k < last.size(); ++k)
            last[k].Stars = 100 - static_cast<int>(k);
        data.LBPlayerStars = c.PlayerStars;
        data.LBPlayers = last;
        Engine::RandomStream random(3);
        LeaderBoardStandings::WeeklySetUp(data, Roster(50), 1, 52, random);
        EXPECT_EQ(data.LBPlayerRank, c.Rank) << "YOU at " << c.PlayerAt << ", week " << c.SetupWeek;
        EXPECT_EQ(data.LBWasPlayerInTop3, c.Rank != 0) << "YOU at " << c.PlayerAt;
        EXPECT_EQ(data.LBPlayers->at(0).Name, "YOU");
    }
}

TEST(LeaderBoardStandingsTest, DailyGainsStayUnderTheBoundAndSkipThePlayer) {
    struct Case {
        int Total;
        int Bound;
    };
    // 120 stars: 40 Time levels of three stars, the 41st open.
    for (const Case& c : {Case{120, 18}, Case{0, 20}, Case{301, 10}}) {
        PlayerData data;
        // The unlocked count includes the open level, so 40 finished levels make it 41.
        data.LevelsUnlockedChallenge = c.Total / 3 + 1;
        for (int i = 0; i < c.Total / 3; ++i)
            data.ChallengeModeStars[static_cast<std::size_t>(i)] = 3;
        // A total that three does not divide needs a second mode: 301 is 100 Time levels with
        // three stars and one Moves level with one, so the bound of 10 is reached only if both
        // modes are summed.
        if (c.Total % 3 != 0) {
            data.LevelsUnlockedMoves = 2;
            data.MovesModeStars[0] = c.Total % 3;
        }
        std::vector<LBPlayerEntry> players = Roster(120);
        std::reverse(players.begin(), players.end());
        // The name marks the player here: this entry has ID 7 and stands at place 7, yet it must
        // gain nothing.
        players[7].Name = "YOU";
        data.LBPlayers = players;
        Engine::RandomStream random(11);
        // Ten days of 119 gains make 1190 draws per case, enough for both ends of the range, 0 and
        // Bound - 1, to turn up.
        int highest = 0, lowest = 1000;
        for (int day = 1; day <= 10; ++day) {
            // DailyUpdate changes the entries in place, so the old stars are copied first.
            // Comparing by index also needs the update to keep the entries in their order.
            const std::vector<LBPlayerEntry> before = *data.LBPlayers;
            LeaderBoardStandings::DailyUpdate(data, day, random);
            EXPECT_EQ(data.LBSetupDay, day);
            for (std::size_t i = 0; i < before.size(); ++i) {
                const int gain = data.LBPlayers->at(i).Stars - before[i].Stars;
                if (i == 7) {
                    EXPECT_EQ(gain, 0) << "the player's own entry";
                    continue;
                }
                highest = std::max(highest, gain);
                lowest = std::min(lowest, gain);
            }
        }
        EXPECT_EQ(lowest, 0) << "T = " << c.Total;
        EXPECT_EQ(highest, c.Bound - 1) << "T = " << c.Total;
    }
}

// Two streams with equal seeds and two equal boards must end equal, so the gains may depend on
// nothing but the data, the day and the stream.
TEST(LeaderBoardStandingsTest, TheSameStreamGivesTheSameGains) {
    PlayerData a, b;
    a.LBPlayers = b.LBPlayers = Roster(80);
    Engine::RandomStream first(42), second(42);
    LeaderBoardStandings::DailyUpdate(a, 3, first);
    LeaderBoardStandings::DailyUpdate(b, 3, second);
    EXPECT_EQ(*a.LBPlayers, *b.LBPlayers);
}

// Repair edits the list in place and returns a note, which is empty when nothing had to change.
// The 7 passed in is the player's star count, used where the YOU entry has to be made anew; a
// stored YOU keeps its 12.
TEST(LeaderBoardStandingsTest, RepairBringsAStoredBoardBackToTheRoster) {
    const std::vector<LBPlayerEntry> roster = {
        {0, "Seat", "", 0}, {1, "Ana", "BR", 3}, {2, "Ben", "GB", 4}, {3, "Cai", "CN", 5}};
    struct Case {
        const char* Name;
        std::vector<LBPlayerEntry> Stored;
        std::vector<LBPlayerEntry> Repaired;
        bool Noted;
    };
    // Stored entries keep their order and stars. Of a repeated ID the first stays, so Ben has 40
    // and not the later 1. A new YOU seat comes after the stored entries, and missing players
    // follow it with the roster's stars, as the empty board shows.
    const Case cases[] = {
        {"sound board, left alone",
         {{2, "Ben", "GB", 40}, {0, "YOU", "", 12}, {1, "Ana", "BR", 9}, {3, "Cai", "CN", 1}},
         {{2, "Ben", "GB", 40}, {0, "YOU", "", 12}, {1, "Ana", "BR", 9}, {3, "Cai", "CN", 1}},
         false},
        {"too short: the missing come from the roster",
         {{2, "Ben", "GB", 40}, {0, "YOU", "", 12}},
         {{2, "Ben", "GB", 40}, {0, "YOU", "", 12}, {1, "Ana", "BR", 3}, {3, "Cai", "CN", 5}},
         true},
        {"too long: unknown and repeated entries go",
         {{2, "Ben", "GB", 40},
          {9, "Zed", "", 99},
          {0, "YOU", "", 12},
          {2, "Ben", "GB", 1},
          {1, "Ana", "BR", 9},
          {3, "Cai", "CN", 1}},
         {{2, "Ben", "GB", 40}, {0, "YOU", "", 12}, {1, "Ana", "BR", 9}, {3, "Cai", "CN", 1}},
         true},
        {"no YOU: the seat goes last with the player's stars",
         {{0, "Seat", "", 50}, {2, "Ben", "GB", 40}, {1, "Ana", "BR", 9}, {3, "Cai", "CN", 1}},
         {{2, "Ben", "GB", 40}, {1, "Ana", "BR", 9}, {3, "Cai", "CN", 1}, {0, "YOU", "", 7}},
         true},
        {"two named YOU: the second gets its name back",
         {{0, "YOU", "", 12}, {2, "YOU", "GB", 40}, {1, "Ana", "BR", 9}, {3, "Cai", "CN", 1}},
         {{0, "YOU", "", 12}, {2, "Ben", "GB", 40}, {1, "Ana", "BR", 9}, {3, "Cai", "CN", 1}},
         true},
        {"negative stars become 0",
         {{0, "YOU", "", 12}, {2, "Ben", "GB", -4}, {1, "Ana", "BR", 9}, {3, "Cai", "CN", 1}},
         {{0, "YOU", "", 12}, {2, "Ben", "GB", 0}, {1, "Ana", "BR", 9}, {3, "Cai", "CN", 1}},
         true},
        {"empty",
         {},
         {{0, "YOU", "", 7}, {1, "Ana", "BR", 3}, {2, "Ben", "GB", 4}, {3, "Cai", "CN", 5}},
         true},
    };
    for (const Case& c : cases) {
        std::vector<LBPlayerEntry> players = c.Stored;
        const std::string note = LeaderBoardStandings::Repair(players, roster, 7);
        EXPECT_EQ(players, c.Repaired) << c.Name;
        EXPECT_EQ(!note.empty(), c.Noted) << c.Name << ": " << note;
        // Repairing the result again must return an empty note, so one pass has to be enough to
        // reach a sound board.
        std::vector<LBPlayerEntry> again = players;
        EXPECT_EQ(LeaderBoardStandings::Repair(again, roster, 7), "") << c.Name << " is sound once repaired";
    }
}

} // namespace
