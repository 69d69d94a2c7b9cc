// The cycle of eight daily missions: their names, the counter each watches, what claiming each
// grants and which follows, and how a damaged mission state is put back into the cycle.

#include "ui/MissionCycle.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Varnet::Save::PlayerData;
using Varnet::UserInterface::MissionCycle;

TEST(MissionCycleTest, EachMissionIsNamedFromItsTargetAndReadsItsOwnCounter) {
    struct Case {
        int Id;
        const char* Name;
        // A pointer to a member, so each row can name the field that the mission has to read.
        int PlayerData::*Counter;
    };
    const Case cases[] = {
        {1, "Solve 6 levels", &PlayerData::MissionLevels},
        {2, "Collect 15 stars", &PlayerData::MissionStars},
        {3, "Solve 10 levels in Time mode", &PlayerData::MissionLevels},
        {4, "Solve 5 levels in Moves mode", &PlayerData::MissionLevels},
        {5, "Solve 5 levels in Relax mode", &PlayerData::MissionLevels},
        {6, "Use 2 extra time powerup", &PlayerData::MissionPowerups},
        {7, "Use 2 extra moves powerup", &PlayerData::MissionPowerups},
        {8, "Use 2 hints in any mode", &PlayerData::MissionPowerups},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        // Missions count from 1 and the targets from index 0, so mission 8 takes index 7.
        EXPECT_EQ(MissionCycle::Name(c.Id, MissionCycle::DefaultTargets[static_cast<std::size_t>(c.Id - 1)]),
                  c.Name);
        PlayerData data;
        // Three different values, so reading the wrong counter cannot give the right number by
        // chance.
        data.MissionLevels = 1;
        data.MissionStars = 2;
        data.MissionPowerups = 3;
        EXPECT_EQ(MissionCycle::Progress(data, c.Id), data.*c.Counter);
    }
}

TEST(MissionCycleTest, ClaimingGrantsOnePowerUpTellsTheChestAndMovesOnInAFixedOrder) {
    struct Case {
        int Id;
        int Hint, Time, Moves; // added to the record
        const char* Chest;
        int Next;
    };
    // Mission 1 is the only one to grant a hint, 2 and 5 grant time, and the others moves. After
    // mission 8 the cycle starts again at 1.
    const Case cases[] = {
        {1, 1, 0, 0, "hint", 2}, {2, 0, 1, 0, "time", 3},  {3, 0, 0, 1, "moves", 4}, {4, 0, 0, 1, "moves", 5},
        {5, 0, 1, 0, "time", 6}, {6, 0, 0, 1, "moves", 7}, {7, 0, 0, 1, "moves", 8}, {8, 0, 0, 1, "moves", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        PlayerData data;
        const MissionCycle::Reward reward = MissionCycle::RewardOf(c.Id);
        // RewardOf only looks the reward up; the record changes here. Moving on to the next
        // mission is left to the caller, so the test reads it from the reward.
        MissionCycle::Grant(data, reward.Grant);
        // A new record already holds one of each power-up, hence the 1 in front. Checking all
        // three also shows that the other two were left alone.
        EXPECT_EQ(data.PowerUpHint, 1 + c.Hint);
        EXPECT_EQ(data.PowerUpTime, 1 + c.Time);
        EXPECT_EQ(data.PowerUpMoves, 1 + c.Moves);
        EXPECT_EQ(reward.ChestShows, c.Chest);
        EXPECT_EQ(reward.NextMission, c.Next);
        EXPECT_EQ(MissionCycle::Next(c.Id), c.Next) << "a lost mission is followed by the same one";
    }
}

TEST(MissionCycleTest, ADamagedMissionStateIsPutBackOnceAndNothingElseIsTouched) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*Damage)(PlayerData&);
        int MissionID;
        float MissionTime;
        const char* Mode;
        int Counters; // MissionLevels after the repair
    };
    // A mission outside the cycle, or a finished one whose number has no reward, starts again at
    // mission 1 with its counter at 0 but keeps its 5000 seconds. A bad timer gets a full day and
    // keeps the mission and the 4 levels solved. An unknown mode becomes Relax and touches nothing
    // else.
    const Case cases[] = {
        {"mission 12", [](PlayerData& d) { d.MissionID = 12; }, 1, 5000.0f, "Time", 0},
        {"mission -3", [](PlayerData& d) { d.MissionID = -3; }, 1, 5000.0f, "Time", 0},
        {"a claim with no reward", [](PlayerData& d) { d.MissionID = 0, d.MissionCompletedID = 9; }, 1,
         5000.0f, "Time", 0},
        {"a timer that is not a number",
         [](PlayerData& d) { d.MissionTime = std::numeric_limits<float>::quiet_NaN(); }, 3, 86400.0f, "Time",
         4},
        {"an endless timer", [](PlayerData& d) { d.MissionTime = std::numeric_limits<float>::infinity(); }, 3,
         86400.0f, "Time", 4},
        {"a timer of years", [](PlayerData& d) { d.MissionTime = 1e9f; }, 3, 86400.0f, "Time", 4},
        {"the mode Zen", [](PlayerData& d) { d.LastPlayedMode = "Zen"; }, 3, 5000.0f, "Relax", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlayerData data;
        // A sound state in the middle of mission 3, with values that differ from a new record's,
        // so a repair that resets too much is seen.
        data.MissionID = 3;
        data.MissionLevels = 4;
        data.MissionTime = 5000.0f;
        data.LastPlayedMode = "Time";
        data.LevelsUnlocked = 30;
        data.ChallengeModeStars[3] = 2;
        data.PowerUpHint = 7;
        // Applied after the sound values are set, so the record has exactly one fault, and Repair
        // must report exactly one.
        c.Damage(data);
        EXPECT_EQ(MissionCycle::Repair(data).size(), 1u);
        EXPECT_EQ(data.MissionID, c.MissionID);
        EXPECT_FLOAT_EQ(data.MissionTime, c.MissionTime);
        EXPECT_EQ(data.LastPlayedMode, c.Mode);
        EXPECT_EQ(data.MissionLevels, c.Counters);
        EXPECT_EQ(data.LevelsUnlocked, 30);
        EXPECT_EQ(data.ChallengeModeStars[3], 2);
        EXPECT_EQ(data.PowerUpHint, 7);
        // The second call must find nothing, or the same damage would be reported again at the
        // next repair.
        EXPECT_TRUE(MissionCycle::Repair(data).empty()) << "a repaired record is sound";
    }
}

TEST(MissionCycleTest, ASoundStateNeedsNoRepair) {
    // Builds a new record, applies one change, and tells whether Repair had nothing to report.
    const auto sound = [](void (*set)(PlayerData&)) {
        PlayerData data;
        set(data);
        return MissionCycle::Repair(data).empty();
    };
    EXPECT_TRUE(sound([](PlayerData&) {}));
    // Mission 0 is sound as long as the completed mission is one of the eight, here the last: its
    // reward is still waiting.
    EXPECT_TRUE(sound([](PlayerData& d) { d.MissionID = 0, d.MissionCompletedID = 8; }));
    EXPECT_TRUE(sound([](PlayerData& d) { d.MissionID = 8; }));
    // Run out: the countdown ends it, no repair.
    EXPECT_TRUE(sound([](PlayerData& d) { d.MissionTime = -40.0f; }));
    // An empty mode is accepted, unlike an unknown name such as "Zen", which is replaced by Relax.
    EXPECT_TRUE(sound([](PlayerData& d) { d.LastPlayedMode = ""; }));
    EXPECT_TRUE(sound([](PlayerData& d) { d.LastPlayedMode = "Moves"; }));
}

} // namespace
