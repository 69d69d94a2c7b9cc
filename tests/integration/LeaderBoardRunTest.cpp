// The weekly leaderboard across real launches of the game binary with a fixed clock and seed.

#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "save/Local.h"
#include "save/PlayerData.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The board as the save file of a run's data folder holds it, by player ID.
std::map<int, int> StoredBoard(const EngineTests::TempFolder& dir) {
    std::map<int, int> stars;
    // LoadGame takes no path: it reads below the application's persistent data path, so that path
    // is pointed at this run's folder first. The setting is process-wide and stays changed on
    // return.
    EXPECT_TRUE(Engine::Application::SetPersistentDataPath(dir / "data"));
    Varnet::Save::PlayerData record;
    EXPECT_EQ(Varnet::Save::Local::LoadGame(record), Varnet::Save::Local::LoadResult::Loaded);
    // The player is recognised by the name "YOU" and keyed -1, the others by ID. A save without a
    // board gives an empty map, and entries sharing an ID would collapse into one, so the test's
    // size checks also show that the keys are distinct.
    if (record.LBPlayers)
        for (const auto& e : *record.LBPlayers)
            stars[e.Name == "YOU" ? -1 : e.ID] = e.Stars;
    return stars;
}

std::map<int, int> TwoDays(const EngineTests::TempFolder& dir, int seed,
                           std::map<int, int>* dayOne = nullptr) {
    const std::string common = " --frames 10 --seed " + std::to_string(seed);
    EXPECT_EQ(Testing::RunGame(dir, "--now 2026-12-10T10:00:00" + common).exitCode, 0);
    // Day one has to be read between the launches: both use the same folder, so the second run
    // works on the save the first one left.
    if (dayOne != nullptr) *dayOne = StoredBoard(dir);
    EXPECT_EQ(Testing::RunGame(dir, "--now 2026-12-11T10:00:00" + common).exitCode, 0);
    return StoredBoard(dir);
}

TEST(LeaderBoardRun, TheNextDayMovesTheOthersByBoundedGainsAndTheSameSeedRepeatsThem) {
    const std::string keep = Engine::Application::PersistentDataPath();
    EngineTests::TempFolder first("lb-a"), second("lb-b"), other("lb-c");
    std::map<int, int> dayOne;
    const std::map<int, int> dayTwo = TwoDays(first, 3, &dayOne);
    ASSERT_EQ(dayTwo.size(), 121u);
    ASSERT_EQ(dayOne.size(), 121u);
    EXPECT_EQ(dayTwo.at(-1), 0) << "the player won nothing";
    int moved = 0;
    for (auto [id, stars] : dayTwo) {
        // at() throws for an ID that day one lacks, so with 121 entries in both maps this loop
        // also shows that the same players are on both boards.
        const int gain = stars - dayOne.at(id);
        EXPECT_GE(gain, 0) << id;
        EXPECT_LE(gain, 19) << id; // a new player: 0..19 a day
        moved += gain > 0 ? 1 : 0;
    }
    // More than half of the 120 others must have gained at least one star.
    EXPECT_GT(moved, 60);
    EXPECT_EQ(TwoDays(second, 3), dayTwo);
    EXPECT_NE(TwoDays(other, 4), dayTwo);
    Engine::Application::SetPersistentDataPath(keep);
}

} // namespace
