// The star chest's numbers: the targets of the 112 chests and past them, the rewards by tier and
// place, where the reward icons land, the leaderboard chest, and the repair of a damaged record.

#include "ui/ChestTable.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Varnet::UserInterface::ChestTable;
using Rewards = ChestTable::Rewards;

// One expected row of the table. Chest numbers count from 1, so a chest's place in its run of
// seven is (Chest - 1) % 7.
struct ChestCase {
    int Chest;
    int Target;
    int Tier;
    Rewards Granted; // hint, time, moves
};

class ChestRowTest : public ::testing::TestWithParam<ChestCase> {};

TEST_P(ChestRowTest, TargetTierAndRewardsFollowTheTable) {
    const ChestCase& c = GetParam();
    EXPECT_EQ(ChestTable::Target(c.Chest), c.Target);
    EXPECT_EQ(ChestTable::Tier(c.Chest), c.Tier);
    EXPECT_EQ(ChestTable::RewardsOf(c.Chest), c.Granted);
}

// The expected targets follow 3 + 3 * tier + 3 * place, with place counted from 0. Chest 14 is
// tier 2, place 6: 3 + 6 + 18 = 27. The place also picks which rewards are given and the tier is
// the amount of each, so place 3 gives time and moves: one of each for chest 4, three of each for
// chest 10000.
INSTANTIATE_TEST_SUITE_P(Chests, ChestRowTest,
                         ::testing::Values(ChestCase{1, 6, 1, {0, 0, 1}},    // first chest: one extra moves
                                           ChestCase{2, 9, 1, {0, 1, 0}},    //
                                           ChestCase{3, 12, 1, {1, 0, 0}},   //
                                           ChestCase{4, 15, 1, {0, 1, 1}},   //
                                           ChestCase{5, 18, 1, {1, 0, 1}},   //
                                           ChestCase{6, 21, 1, {1, 1, 0}},   //
                                           ChestCase{7, 24, 1, {1, 1, 1}},   // end of tier 1
                                           ChestCase{8, 9, 2, {0, 0, 2}},    // tier 2 starts a step higher
                                           ChestCase{14, 27, 2, {2, 2, 2}},  //
                                           ChestCase{15, 12, 3, {0, 0, 3}},  // the third run starts
                                           ChestCase{21, 30, 3, {3, 3, 3}},  // +3 of each
                                           ChestCase{22, 12, 3, {0, 0, 3}},  // and repeats
                                           ChestCase{106, 12, 3, {0, 0, 3}}, // the last run of the table
                                           ChestCase{112, 30, 3, {3, 3, 3}}, // the last chest of the table
                                           ChestCase{113, 12, 3, {0, 0, 3}}, // past it the last run repeats
                                           ChestCase{119, 30, 3, {3, 3, 3}}, //
                                           ChestCase{120, 12, 3, {0, 0, 3}}, //
                                           ChestCase{10000, 21, 3, {0, 3, 3}})); // (10000 - 1) % 7 = 3: 4th

TEST(ChestTable, TheCriteriaListHoldsTheTableInOrder) {
    const std::vector<int> criteria = ChestTable::Criteria();
    // Fatal on purpose: the slices below index up to 112 and would read past the end of a shorter
    // list.
    ASSERT_EQ(criteria.size(), 112u);
    EXPECT_EQ(std::vector<int>(criteria.begin(), criteria.begin() + 7),
              (std::vector<int>{6, 9, 12, 15, 18, 21, 24}));
    EXPECT_EQ(std::vector<int>(criteria.begin() + 7, criteria.begin() + 14),
              (std::vector<int>{9, 12, 15, 18, 21, 24, 27}));
    const std::vector<int> cycle{12, 15, 18, 21, 24, 27, 30};
    // Two runs of 7 come first and 14 equal runs follow: 14 + 14 * 7 = 112. The last pass, run 13,
    // covers indexes 105 to 111, which are chests 106 to 112.
    for (std::size_t run = 0; run < 14; ++run)
        EXPECT_EQ(std::vector<int>(criteria.begin() + 14 + 7 * run, criteria.begin() + 21 + 7 * run), cycle)
            << "run " << run;
}

struct LandingCase {
    Rewards Granted;
    ChestTable::Landing Expected;
};

class LandingTest : public ::testing::TestWithParam<LandingCase> {};

// The offsets come back in the order of the rewards: hint, time, moves.
TEST_P(LandingTest, IconsSpreadByTheGrantedSet) {
    EXPECT_EQ(ChestTable::LandingOffsets(GetParam().Granted, 1080), GetParam().Expected);
}

// At 1080 three icons stand 20 percent apart (216) and two stand 10 percent either side of the
// middle (108). Time with moves is the pair where moves takes the positive side. An icon that is
// not granted also has offset 0, so a 0 alone does not tell that it was granted.
INSTANTIATE_TEST_SUITE_P(Sets, LandingTest,
                         ::testing::Values(LandingCase{{1, 1, 1}, {216, 0, -216}}, //
                                           LandingCase{{1, 0, 1}, {108, 0, -108}}, //
                                           LandingCase{{1, 1, 0}, {108, -108, 0}}, //
                                           LandingCase{{0, 1, 1}, {0, -108, 108}}, //
                                           LandingCase{{0, 0, 3}, {0, 0, 0}},      //
                                           LandingCase{{2, 0, 0}, {0, 0, 0}}));

TEST(ChestTable, LandingStepsAreWholeUnits) {
    // 725 * 20 / 100 = 145 and 725 * 10 / 100 = 72 in whole numbers (not 145.0 and 72.5).
    EXPECT_EQ(ChestTable::LandingOffsets({1, 1, 1}, 725), (ChestTable::Landing{145, 0, -145}));
    // The half is dropped before the sign is applied, so the pair stays even about the middle.
    EXPECT_EQ(ChestTable::LandingOffsets({1, 0, 1}, 725), (ChestTable::Landing{72, 0, -72}));
}

// Ranks outside 1 to 3 earn nothing, and that includes 0 and negative ranks.
TEST(ChestTable, LeaderBoardRewardByRank) {
    const std::vector<std::pair<int, int>> cases{{1, 15}, {2, 10}, {3, 5}, {4, 0}, {0, 0}, {-1, 0}};
    for (const auto& [rank, reward] : cases)
        EXPECT_EQ(ChestTable::LeaderBoardReward(rank), reward) << rank;
}

// The gain is played less previous, held at 0 or above: 3 after 1 gives 2, while 1 after 3 would
// be -2 and gives 0.
TEST(ChestTable, AWorseReplayGainsNothing) {
    const std::vector<std::array<int, 3>> cases{{3, 0, 3}, {3, 1, 2}, {2, 2, 0}, {1, 3, 0}, {0, 2, 0}};
    for (const auto& [played, previous, gained] : cases)
        EXPECT_EQ(ChestTable::StarsGained(played, previous), gained) << played << " after " << previous;
}

struct RepairCase {
    // Becomes part of the test's name through the lambda below, so it must be unique and made of
    // letters and digits.
    const char* Name;
    int ChestNumber, CurrentStars, TotalStars;
    int RepairedChest, RepairedStars;
    std::size_t Lines;
};

class RepairTest : public ::testing::TestWithParam<RepairCase> {};

// Repair changes the record in place and returns one line for each value it had to change, so a
// sound record gives an empty list.
TEST_P(RepairTest, OnlyImpossibleValuesChangeEachWithOneLine) {
    const RepairCase& c = GetParam();
    Varnet::Save::PlayerData data;
    data.ChestNumber = c.ChestNumber;
    data.CurrentStars = c.CurrentStars;
    // Marks in fields that Repair has no business with, checked again at the end.
    data.PowerUpHint = 4;
    data.LBPlayerStars = 77;
    const std::vector<std::string> lines = ChestTable::Repair(data, c.TotalStars);
    EXPECT_EQ(data.ChestNumber, c.RepairedChest);
    EXPECT_EQ(data.CurrentStars, c.RepairedStars);
    EXPECT_EQ(lines.size(), c.Lines);
    // Nothing else in the record is touched.
    EXPECT_EQ(data.PowerUpHint, 4);
    EXPECT_EQ(data.LBPlayerStars, 77);
}

// A chest number below 1 becomes 1 whatever the total, as "zero" shows with 30 stars. One too high
// for the total falls to the chest those stars reach: 21 stars pay 6 + 9, and the 6 left do not
// pay the 12 of chest 3, so the record stands at 3. CurrentStars is judged apart from that: the 4
// stays, and only negative counts go to 0. In "huge" 2289 + 90 stars pay for 117 chests, and the
// 21 left are short of the next 27, hence 118.
INSTANTIATE_TEST_SUITE_P(
    Records, RepairTest,
    ::testing::Values(RepairCase{"fresh", 1, 0, 0, 1, 0, 0},
                      RepairCase{"sound", 3, 2, 17, 3, 2, 0},         // 6 + 9 used, 2 towards chest 3
                      RepairCase{"exactlyEnough", 3, 0, 15, 3, 0, 0}, //
                      RepairCase{"zero", 0, 2, 30, 1, 2, 1}, RepairCase{"negativeChest", -5, 0, 0, 1, 0, 1},
                      RepairCase{"tenThousand", 10000, 4, 21, 3, 4, 1}, // 21 stars buy chests 1 and 2
                      // 2400 stars: 231 for tiers 1 and 2, 14 runs of 147, then 12 + 15 + 18 + 21 + 24.
                      RepairCase{"huge", INT_MAX, 0, 2400, 118, 0, 1},
                      RepairCase{"negativeStars", 1, -3, 0, 1, 0, 1}, RepairCase{"both", 0, -1, 0, 1, 0, 2}),
    [](const ::testing::TestParamInfo<RepairCase>& c) { return std::string(c.param.Name); });

} // namespace
