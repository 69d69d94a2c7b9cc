// A level asked for at launch (--mode, --level): the real game scene opens it at once in its
// mode, whatever the menus and locks would say, and leaves the save's unlocks alone.

#include "ui/LaunchLevel.h"
#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/Mode.h"
#include "platform/core/Scene.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Varnet;
using Gameplay::Mode;
using UserInterface::LaunchLevel;
using UserInterface::UIManager;

class LaunchLevelTest : public Testing::GameSceneFixture {
public:
    // The level the board shows once the first one is built, or 0.
    int BuiltLevel() {
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            if (const auto* board = Engine::FindObjectOfType<Gameplay::Board>()) return board->LevelID;
        }
        return 0;
    }
};

TEST_F(LaunchLevelTest, OpensTheLevelInItsModePastTheLocksAndLeavesTheUnlocksAlone) {
    struct Case {
        const char* Name;
        LaunchLevel Request;
        int Built;
    };
    const Case cases[] = {
        {"a locked Time level", {Mode::Time, 4}, 5},
        {"a locked Moves level", {Mode::Moves, 11}, 12},
        {"a Relax level past the newest", {Mode::Relax, 7}, 8},
        {"the pack's last Moves level", {Mode::Moves, 399}, 400},
        // The newest of the mode when no level is named: none unlocked yet is level 1.
        {"the newest Time level", {Mode::Time, std::nullopt}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Rt.reset();
        PrepareProcess(7);
        Rt = std::make_unique<Engine::Runtime>();
        // Not the first launch: without the request the main menu's choice would apply.
        Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, 5);
        UIManager::LaunchRequest = c.Request;
        ASSERT_NO_FATAL_FAILURE(LoadGame());
        EXPECT_EQ(BuiltLevel(), c.Built);
        EXPECT_EQ(Gameplay::LevelManager::Mode, c.Request.Mode);
        EXPECT_FALSE(UIManager::LaunchRequest.Get().has_value()) << "a later scene load would play it again";
        const Save::PlayerData& data = Utils::Persistent::Game()->Data;
        EXPECT_EQ(data.LevelsUnlocked, 1);
        EXPECT_EQ(data.LevelsUnlockedChallenge, 1);
        EXPECT_EQ(data.LevelsUnlockedMoves, 1);
        EXPECT_FALSE(data.TimeModeUnlocked);
        EXPECT_FALSE(data.MovesModeUnlocked);
        Rt->Quit();
        Rt.reset();
        Save::Local::ResetData();
    }
}

TEST_F(LaunchLevelTest, WithoutALevelTheModesNewestUnlockedLevelOpens) {
    UIManager::LaunchRequest = LaunchLevel{Mode::Moves, std::nullopt};
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Save::PlayerData& data = Utils::Persistent::Game()->Data;
    data.LevelsUnlocked = 9;
    data.LevelsUnlockedMoves = 6;
    EXPECT_EQ(BuiltLevel(), 6);
    EXPECT_EQ(Gameplay::LevelManager::Mode, Mode::Moves);
}

TEST_F(LaunchLevelTest, WithoutARequestTheLaunchIsTheUsualOne) {
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Utils::Persistent::Game()->Data.LevelsUnlockedChallenge = 4;
    Utils::Persistent::Game()->Data.LevelsUnlocked = 3;
    EXPECT_EQ(BuiltLevel(), 3);
    EXPECT_EQ(Gameplay::LevelManager::Mode, Mode::Relax);
}

} // namespace
