// The chests in the real game scene, drawn headless for a look: the star bar filling on the
// level-end popup, the star chest closed, opening and open, and the mission and leaderboard
// chests open. The pictures land in the build tree.

#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/MovesMode.h"
#include "platform/backends/null/NullBackend.h"
#include "platform/backends/offscreen/SdlOffscreen.h"
#include "platform/backends/sdl/SdlTextRasterizer.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextRasterizer.h"
#include "scenes/ChestPopups.h"
#include "scenes/UiBuilder.h"
#include "support/GameSceneFixture.h"
#include "ui/ChestAnimator.h"
#include "ui/ChestManager.h"
#include "ui/ChestStarsProgress.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Varnet;
using UserInterface::UIPopupScreen;

// Plays chest rewards through the loaded game scene and takes pictures at chosen moments. SetUp
// loads the game, finds the manager, the star progress and the chest manager, and supplies a
// level-end popup if the manager has none. The tests then write star counts or a rank into the
// save, trigger a win or a chest, and move on by frames and taps. Timing is counted in frames at
// 60 to the second, so a picture is taken at the same step of an animation on each run. A few
// texts and flags are checked along the way.
class ChestScreenshotTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The rasteriser is set before the game loads, so the scene has real glyphs from its first
        // frame.
        Engine::TextRasterizer::Set(std::make_shared<Engine::Sdl::SdlTextRasterizer>());
        LoadGame();
        Frames(4 * 60);
        Manager = Engine::FindObjectOfType<UserInterface::UIManager>();
        Progress = Engine::FindObjectOfType<UserInterface::ChestStarsProgress>();
        Chests = Engine::FindObjectOfType<UserInterface::ChestManager>();
        ASSERT_NE(Manager, nullptr);
        ASSERT_NE(Progress, nullptr);
        ASSERT_NE(Chests, nullptr);
        if (!Popup(UIPopupScreen::LevelEnd)) BuildLevelEndStandIn();
    }
    void TearDown() override {
        Engine::Input::Reset();
        // The scene is torn down while the rasteriser is still set; only then is it taken away.
        GameSceneFixture::TearDown();
        Engine::TextRasterizer::Set(nullptr);
    }
    // Where the scene has no level-end popup of its own, a plain card with the room for the bar.
    void BuildLevelEndStandIn() {
        auto* canvas = Engine::FindObjectOfType<Engine::Canvas>();
        Engine::RectTransform* popup =
            Scenes::UiBuilder::StretchRect("Level End Stand-in", canvas->transform(), 0, 0, 0, 0);
        popup->gameObject()->AddComponent<Engine::CanvasGroup>();
        Scenes::UiBuilder::AddImage(popup, "", Engine::Image::Type::Simple, {0.13f, 0.15f, 0.22f, 0.55f});
        Engine::RectTransform* card =
            Scenes::UiBuilder::PointRect("Card", popup->transform(), {0.5f, 0.5f}, {936.0f, 720.0f});
        Scenes::UiBuilder::AddImage(card, "Sprites/UI/Panel", Engine::Image::Type::Sliced);
        Scenes::UiBuilder::AddText(
            Scenes::UiBuilder::TopRect("Title", card->transform(), 96.0f, {840.0f, 88.0f}), "Level complete",
            64.0f, {0.27f, 0.31f, 0.38f}, true);
        Engine::RectTransform* room =
            Scenes::UiBuilder::PointRect("Chest Progress", card->transform(), {0.5f, 0.5f}, {840.0f, 200.0f});
        // The popup starts hidden, so it does not cover the scene until the level-end flow shows
        // it.
        popup->gameObject()->SetActive(false);
        // The manager's slot and the progress object must point at the same popup: one is used to
        // find it by its enum value, the other by the star sequence.
        Manager->PopupScreens[static_cast<std::size_t>(UIPopupScreen::LevelEnd)] = popup->gameObject();
        Progress->LevelEndGO = popup->gameObject();
        Scenes::ChestPopups::BuildStarBar(room->transform(), Progress);
    }
    Engine::GameObject* Popup(UIPopupScreen p) const {
        return Manager->PopupScreens[static_cast<std::size_t>(p)].Get();
    }
    void Shot(const std::string& name) {
        Engine::NullBackend recorder(*Rt);
        std::string error;
        // The surface takes the current screen size, so pictures follow a test that changes the
        // resolution. A failed ASSERT here leaves only this helper, not the calling test.
        auto surface =
            Engine::Sdl::SdlOffscreen::Create(Engine::Screen::width(), Engine::Screen::height(), error);
        ASSERT_NE(surface, nullptr) << error;
        EXPECT_TRUE(surface->Screenshot(recorder.BuildNow(), std::string(PRISMORY_BINARY_DIR) + "/" + name));
    }
    // Adding a half before the cast rounds to the nearest frame, so a float product just under 42
    // for 0.7 seconds still gives 42 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void Tap() {
        Engine::Input::InjectTouchDown({540.0f, 700.0f});
        // A frame passes between down and up, so the game sees the press and the release as
        // separate steps.
        Frames(1);
        Engine::Input::InjectTouchUp({540.0f, 700.0f});
        Frames(1);
    }
    // A Moves level won with three stars: the level-end popup, then the star sequence.
    void WinMovesLevelWithThreeStars() {
        Gameplay::LevelManager::Mode = Gameplay::Mode::Moves;
        Progress->LevelStart(1);
        Gameplay::MovesMode::StarsGained = 3;
        Utils::Persistent::Game()->Data.MovesModeStars[0] = 3;
        // The popup to show is chosen first; the call below then continues as if an interstitial
        // had just closed with the level end next.
        Manager->CurrentPopupScreen = UIPopupScreen::LevelEnd;
        Manager->PopupInterstitialClosed(UserInterface::NextPopupAction::LevelEnd);
    }

    UserInterface::UIManager* Manager = nullptr;
    UserInterface::ChestStarsProgress* Progress = nullptr;
    UserInterface::ChestManager* Chests = nullptr;
};

TEST_F(ChestScreenshotTest, TheBarFillsWithTheFlyingStars) {
    WinMovesLevelWithThreeStars();
    Seconds(0.7f);
    Shot("chest-bar-filling.png");
    Seconds(1.0f);
    // Three stars gained on top of none, out of the six a chest takes.
    EXPECT_EQ(Progress->TextChestProgress->text(), "3 / 6");
    Shot("chest-bar-filled.png");
}

TEST_F(ChestScreenshotTest, TheSixthStarOpensTheFirstChest) {
    // Three stars already saved plus the three from the win make six, which fills the bar.
    Utils::Persistent::Game()->Data.CurrentStars = 3;
    WinMovesLevelWithThreeStars();
    // Waits frame by frame for the reveal, for at most 360 frames, so a chest that never comes
    // ends in the assertion below and not in an endless loop.
    for (int i = 0; i < 6 * 60 && !Progress->IsChestRevealed; ++i)
        Frames(1);
    ASSERT_TRUE(Progress->IsChestRevealed);
    Seconds(0.2f);
    Shot("chest-closed.png");
    Tap();
    Seconds(0.3f);
    Shot("chest-opening.png");
    Seconds(1.5f);
    EXPECT_EQ(Progress->PowerUpMovesText->text(), "+1");
    Shot("chest-open.png");
}

TEST_F(ChestScreenshotTest, TheMissionAndLeaderBoardChestsOpen) {
    Chests->ShowDMChest("time");
    Seconds(2.2f);
    Tap();
    Seconds(1.8f);
    Shot("chest-mission-open.png");
    Tap();
    Seconds(0.5f);
    // The rank is stored before the chest is asked for, so it is in place when the popup is
    // filled.
    Utils::Persistent::Game()->Data.LBPlayerRank = 1;
    Chests->ShowLBChest();
    Seconds(2.2f);
    Shot("chest-leaderboard-closed.png");
    Tap();
    Seconds(1.8f);
    EXPECT_TRUE(Popup(UIPopupScreen::LBChestReveal)->activeSelf());
    Shot("chest-leaderboard-open.png");
}

} // namespace

TEST_F(ChestScreenshotTest, TheStarChestFitsASmallerScreen) {
    // SetUp has already loaded the scene, so this resizes a live one; two frames pass for the
    // layout to follow.
    Engine::Screen::SetSize(720, 1280);
    Frames(2);
    Utils::Persistent::Game()->Data.CurrentStars = 3;
    WinMovesLevelWithThreeStars();
    Seconds(1.0f);
    Shot("chest-bar-720x1280.png");
    for (int i = 0; i < 6 * 60 && !Progress->IsChestRevealed; ++i)
        Frames(1);
    ASSERT_TRUE(Progress->IsChestRevealed);
    // The fixed tap point (540, 700) still lies inside a 720 x 1280 screen.
    Tap();
    Seconds(1.8f);
    Shot("chest-open-720x1280.png");
    Engine::Screen::SetSize(1080, 1920);
}
