// The house adverts as a player meets them in the game scene, drawn headless with real glyphs:
// the banner over the top row, the rewarded card mid-countdown, the interstitial before and
// after its close control appears. The screenshots land in the build tree for a look.

#include "platform/backends/null/NullBackend.h"
#include "platform/backends/offscreen/SdlOffscreen.h"
#include "platform/backends/sdl/SdlTextRasterizer.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/HouseAdPresenter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextRasterizer.h"
#include "save/PrefConsts.h"
#include "services/ads/AdMobController.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Varnet;
using Services::AdMobController;

class HouseAdScreenshotTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Engine::AdNetwork::ResetToDefault();
        Engine::TextRasterizer::Set(std::make_shared<Engine::Sdl::SdlTextRasterizer>());
        std::string error;
        Surface = Engine::Sdl::SdlOffscreen::Create(1080, 1920, error);
        ASSERT_NE(Surface, nullptr) << error;
    }
    void TearDown() override {
        Engine::TextRasterizer::Set(nullptr);
        Engine::AdNetwork::ResetToDefault();
        GameSceneFixture::TearDown();
    }
    void Shot(const std::string& name) {
        Engine::NullBackend recorder(*Rt);
        EXPECT_TRUE(Surface->Screenshot(recorder.BuildNow(), std::string(PRISMORY_BINARY_DIR) + "/" + name));
    }
    std::unique_ptr<Engine::Sdl::SdlOffscreen> Surface;
};

} // namespace

TEST_F(HouseAdScreenshotTest, BannerRewardedAndInterstitialCards) {
    // A returning player: the banner is served from the second launch on. The menu would open
    // first; the level is asked for at launch instead.
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, 2);
    UserInterface::UIManager::LaunchRequest = UserInterface::LaunchLevel{};
    LoadGame();
    Frames(4 * 60);
    auto* presenter = Engine::FindObjectOfType<Engine::HouseAdPresenter>();
    auto* controller = Engine::FindObjectOfType<AdMobController>();
    ASSERT_NE(presenter, nullptr);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(presenter->IsBannerShown());
    Shot("house-ad-banner.png");

    ASSERT_TRUE(AdMobController::HasRewardedAd());
    controller->RVButtonClicked = "hint";
    UserInterface::UIManager::ShowRewarded.Raise();
    Frames(2 * 60);
    ASSERT_TRUE(presenter->IsShowingFullScreen());
    ASSERT_TRUE(presenter->CountdownText());
    EXPECT_NE(presenter->CountdownText()->text().find("Reward in"), std::string::npos);
    Shot("house-ad-rewarded.png");
    Frames(8 * 60);
    EXPECT_FALSE(presenter->IsShowingFullScreen());

    controller->CooldownTimer = -1.0f;
    Frames(2);
    UserInterface::UIManager::ShowInterstitial.Raise(Services::NextAction::None);
    Frames(1);
    Shot("house-ad-break.png"); // the note of the moment before the card covers the screen
    Frames(59);
    ASSERT_TRUE(presenter->IsShowingFullScreen());
    Shot("house-ad-interstitial-waiting.png");
    Frames(3 * 60);
    ASSERT_TRUE(presenter->CloseControl());
    EXPECT_TRUE(presenter->CloseControl()->gameObject()->activeInHierarchy());
    Shot("house-ad-interstitial.png");
}
