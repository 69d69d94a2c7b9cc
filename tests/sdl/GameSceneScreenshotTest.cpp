// The Game scene as a launch opens it: a level built, painted, its anchors fixed and the rest
// dealt into the tray, drawn headless. The screenshots land in the build tree for a look.

#include "gameplay/board/Board.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "platform/backends/null/NullBackend.h"
#include "platform/backends/offscreen/SdlOffscreen.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "scenes/SceneCatalog.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Varnet;

class GameSceneScreenshotTest : public Testing::GameSceneFixture,
                                public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(GameSceneScreenshotTest, TheNewestLevelIsBuiltAndDealtIntoTheTray) {
    const int levelNumber = GetParam();
    ASSERT_TRUE(Rt->LoadScene(Scenes::GameSceneName));
    // Before the first frame, when the scene picks the level to open.
    Save::Game* game = Utils::Persistent::Game();
    ASSERT_NE(game, nullptr);
    game->Data.LevelsUnlocked = levelNumber;
    Frames(5 * 60);

    auto* board = Engine::FindObjectOfType<Gameplay::Board>();
    auto* deck = Engine::FindObjectOfType<Gameplay::Deck>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(board->LevelID, levelNumber);
    int loose = 0, inTray = 0;
    for (const auto& piece : board->Pieces) {
        if (piece->IsFixed) continue;
        ++loose;
        if (piece->HolderAs<Gameplay::DeckHolder>() != nullptr) ++inTray;
    }
    EXPECT_GT(loose, 0);
    EXPECT_EQ(inTray, loose) << "every loose piece ends up in a tray slot";
    EXPECT_EQ(static_cast<int>(deck->Holders.size()), static_cast<int>(board->Pieces.size()));

    Engine::NullBackend recorder(*Rt);
    std::string error;
    auto surface = Engine::Sdl::SdlOffscreen::Create(1080, 1920, error);
    ASSERT_NE(surface, nullptr) << error;
    EXPECT_TRUE(surface->Screenshot(recorder.BuildNow(), std::string(PRISMORY_BINARY_DIR) + "/game-level-" +
                                                             std::to_string(levelNumber) + ".png"));
}

// The first level, and a larger one of the size a Time level has.
INSTANTIATE_TEST_SUITE_P(Levels, GameSceneScreenshotTest, ::testing::Values(1, 150));
