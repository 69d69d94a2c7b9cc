// The leaderboard popup drawn headless, at the top (the player on the podium) and scrolled to
// the player further down. The screenshots land in the build tree for a look.

#include "platform/backends/null/NullBackend.h"
#include "platform/backends/offscreen/SdlOffscreen.h"
#include "platform/backends/sdl/SdlTextRasterizer.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextRasterizer.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "support/GameSceneFixture.h"
#include "ui/LeaderBoard.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using namespace Varnet;

// Opens the leaderboard with a chosen star count and checks where the player lands before taking a
// picture. Prepare does the whole setup for a given screen size, so the fixed-size tests and the
// size-parameterised ones differ only in what they pass to it. Open writes the stars to the save
// and goes through the same handler as the button. Width and Height remember the prepared size for
// the screenshot surface and the edge checks.
class LeaderBoardScreenshotTest : public Testing::GameSceneFixture {
public:
    void SetUp() override { Prepare(1080, 1920); }
    void Prepare(int width, int height) {
        GameSceneFixture::SetUp();
        // Size, rasteriser and clock are all set before LoadGame, so the scene is built with them
        // from the start.
        PrepareProcess(7, width, height);
        Width = width;
        Height = height;
        Engine::TextRasterizer::Set(std::make_shared<Engine::Sdl::SdlTextRasterizer>());
        Engine::DateTime now;
        ASSERT_TRUE(Engine::DateTime::TryParse("2026-12-10T10:00:30", now));
        // A fixed time keeps whatever the board derives from the clock the same on each run.
        Engine::Clock::SetFixed(now);
        LoadGame();
        Frames(4 * 60);
    }
    void TearDown() override {
        // The scene goes first, while the rasteriser and the fixed clock it ran with are still in
        // place.
        GameSceneFixture::TearDown();
        Engine::TextRasterizer::Set(nullptr);
        Engine::Clock::Reset();
    }
    void Open(int playerStars) {
        // The stars must be saved before the click, since the player's place is worked out from
        // them when the popup opens.
        Utils::Persistent::Game()->Data.LBPlayerStars = playerStars;
        Engine::FindObjectOfType<UserInterface::UIManager>()->OnClickLeaderBoard();
        Frames(90);
    }
    void Screenshot(const std::string& name) {
        Engine::NullBackend recorder(*Rt);
        std::string error;
        auto surface = Engine::Sdl::SdlOffscreen::Create(Width, Height, error);
        ASSERT_NE(surface, nullptr) << error;
        EXPECT_TRUE(surface->Screenshot(recorder.BuildNow(), std::string(PRISMORY_BINARY_DIR) + "/" + name));
    }
    int Width = 1080, Height = 1920;
};

TEST_F(LeaderBoardScreenshotTest, ThePlayerOnThePodium) {
    Open(60);
    // The index counts from zero, so 0, 1 and 2 are the three podium places.
    EXPECT_LE(Engine::FindObjectOfType<UserInterface::LeaderBoard>(true)->FindPlayerIndex(), 2);
    Screenshot("game-leaderboard-podium.png");
}

TEST_F(LeaderBoardScreenshotTest, TheListScrolledToThePlayer) {
    Open(14);
    // An index above 10 means twelfth place or lower, far enough down that the list has to scroll.
    EXPECT_GT(Engine::FindObjectOfType<UserInterface::LeaderBoard>(true)->FindPlayerIndex(), 10);
    Screenshot("game-leaderboard-list.png");
}

// The same popup on a smaller phone and on a tall one: nothing cut off, the close control in reach.
class LeaderBoardScreensTest : public LeaderBoardScreenshotTest,
                               public ::testing::WithParamInterface<std::pair<int, int>> {
public:
    // This replaces the base SetUp and does not call it, so Prepare runs once, with the size from
    // the parameter.
    void SetUp() override { Prepare(GetParam().first, GetParam().second); }
};

TEST_P(LeaderBoardScreensTest, TheListScrolledToThePlayer) {
    Open(14);
    auto* manager = Engine::FindObjectOfType<UserInterface::UIManager>();
    const auto* close = manager->LBCloseButton->GetComponent<Engine::RectTransform>();
    const Engine::Rect onScreen = close->screenRect();
    EXPECT_GE(onScreen.yMin(), 0.0f);
    // Screen y grows upwards, so yMax is the button's top edge. It must stay out of the top
    // twentieth: at most 1216 on a 1280 high screen.
    EXPECT_LE(onScreen.yMax(), static_cast<float>(Height) * 0.95f) << "below a notch";
    EXPECT_LE(onScreen.xMax(), static_cast<float>(Width));
    // The size in the name keeps one run from overwriting the picture of the other.
    Screenshot("game-leaderboard-list-" + std::to_string(Width) + "x" + std::to_string(Height) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LeaderBoardScreensTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1170, 2532}));

} // namespace
