// The advertising layer in the real game scene: present unless the run has none, the top row
// stepping down under the banner, the screen manager's side of the interstitial hand-over, and
// the three-star button paid through a watched video.

#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/HouseAdPresenter.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "services/ads/AdMobController.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "ui/BannerInset.h"
#include "ui/RVAdButton.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Varnet;
using Services::AdMobController;
using UserInterface::RVAdButton;
using UserInterface::UIManager;
using UserInterface::UIPopupScreen;
using UserInterface::UIScreen;

// Puts an instantly answering advert network in place after the base set-up and before any test
// loads the game. On the way down the order is reversed: the base fixture finishes first, with the
// network still installed, and only then does the default come back, so that no later test
// inherits this one.
class AdvertsInTheGameTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Network =
            std::make_shared<Engine::LocalAdNetwork>(Engine::LocalAdBehaviour::For(Engine::AdsMode::Instant));
        Engine::AdNetwork::Set(Network);
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        Engine::AdNetwork::ResetToDefault();
    }
    // Looks a rect up by the name of its object. The first hit is returned if names repeat, and
    // nullptr if there is none.
    static Engine::RectTransform* Named(const std::string& name) {
        for (auto* rect : Engine::FindObjectsOfType<Engine::RectTransform>(true))
            if (rect->gameObject()->name() == name) return rect;
        return nullptr;
    }
    std::shared_ptr<Engine::LocalAdNetwork> Network;
};

} // namespace

TEST_F(AdvertsInTheGameTest, WithoutAnAdvertisingLayerTheSceneHasNoControllerAndTheLevelStillStarts) {
    // Replaces the network installed in SetUp. It has to happen before LoadGame, because the test
    // is about a scene built with no network at all.
    Engine::AdNetwork::Set(nullptr);
    LoadGame();
    Frames(4 * 60);
    EXPECT_EQ(Engine::FindObjectOfType<AdMobController>(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<Engine::HouseAdPresenter>(), nullptr);
    EXPECT_NE(Engine::FindObjectOfType<Gameplay::Board>(), nullptr);
}

TEST_F(AdvertsInTheGameTest, TheTopRowStepsDownUnderTheBannerAndBackWhenItGoes) {
    // A returning player, straight into a level (the menu would open first).
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, 2);
    UIManager::LaunchRequest = UserInterface::LaunchLevel{};
    LoadGame();
    ASSERT_NE(Engine::FindObjectOfType<AdMobController>(), nullptr);
    Engine::RectTransform* back = Named("Back Button");
    ASSERT_NE(back, nullptr);
    // Both heights are read before the 60 frames after which the banner is up, so they are the
    // undisturbed layout that the later comparisons subtract from.
    const float laid = back->anchoredPosition().y;
    const float statusLaid = Named("Status Bar")->anchoredPosition().y;
    Frames(60);
    ASSERT_TRUE(Engine::FindObjectOfType<Engine::HouseAdPresenter>()->IsBannerShown());
    // 162 screen pixels at a canvas scale of 1 on the 1080 x 1920 screen.
    EXPECT_FLOAT_EQ(back->anchoredPosition().y, laid - 162.0f);
    EXPECT_FLOAT_EQ(Named("Status Bar")->anchoredPosition().y, statusLaid - 162.0f);
    // The level caption, placed over the board in the top row's band, clears the strip too.
    EXPECT_LE(Named("Level Number")->screenRect().yMax(), 1920.0f - 162.0f);
    // No frame runs between this event and the checks below, so the top row has to be back and the
    // banner gone by the time Raise returns.
    UIManager::HideBanner.Raise();
    EXPECT_FLOAT_EQ(back->anchoredPosition().y, laid);
    EXPECT_FALSE(Engine::FindObjectOfType<Engine::HouseAdPresenter>()->IsBannerShown());
}

// The counterpart of the returning player: SESSION is left unset and the same 60 frames pass. The
// presenter still exists in the scene, so it is the banner that is held back and not the whole
// advertising layer.
TEST_F(AdvertsInTheGameTest, TheFirstLaunchShowsNoBannerAndKeepsTheTopRowWhereItWasLaidOut) {
    LoadGame();
    Engine::RectTransform* back = Named("Back Button");
    const float laid = back->anchoredPosition().y;
    Frames(60);
    EXPECT_FALSE(Engine::FindObjectOfType<Engine::HouseAdPresenter>()->IsBannerShown());
    EXPECT_FLOAT_EQ(back->anchoredPosition().y, laid);
}

TEST_F(AdvertsInTheGameTest, AWatchedThreeStarVideoInTimeModeStoresThreeStarsAndSaves) {
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, 2);
    LoadGame();
    Frames(4 * 60);
    auto* button = Engine::GameObject::Create("RV Ad Button")->AddComponent<RVAdButton>();
    float animated = 0.0f;
    // The callback writes to a local by reference, which records the duration the button asks for
    // without a real animation being needed.
    button->PlayStarAnimation = [&](float duration) { animated = duration; };
    // The mode is static and is switched after the level has loaded. It decides which star table
    // the reward goes to, here ChallengeModeStars.
    Gameplay::LevelManager::Mode = Gameplay::Mode::Time;
    auto* manager = Engine::FindObjectOfType<Gameplay::LevelManager>();
    Save::Game* game = Utils::Persistent::Game();
    const int index = manager->CurrentLevel;
    // Starting from one star makes the rise to three visible, and the save count taken next shows
    // that the change was also written out.
    game->Data.ChallengeModeStars[static_cast<std::size_t>(index)] = 1;
    const int saves = game->SaveCount();

    auto* controller = Engine::FindObjectOfType<AdMobController>();
    ASSERT_TRUE(AdMobController::HasRewardedAd());
    // The tag is set before ShowRewarded is raised, so it is already in place when the request for
    // the video is handled.
    controller->RVButtonClicked = "rvAd";
    UIManager::ShowRewarded.Raise();
    // The instant network needs only these few frames to play the video and pay out. The button's
    // clicked flag is still up at this point.
    Frames(4);
    EXPECT_EQ(game->Data.ChallengeModeStars[static_cast<std::size_t>(index)], 3);
    EXPECT_GT(game->SaveCount(), saves);
    EXPECT_TRUE(button->RVButtonClicked);
    // At 60 frames a second this is a little over half a second, enough for the clicked flag to
    // drop, the star animation to be asked for with 0.6 and the button to be hidden.
    Frames(31);
    EXPECT_FLOAT_EQ(animated, 0.6f);
    EXPECT_FALSE(button->RVButtonClicked);
    EXPECT_TRUE(button->RVadButtonHidden);

    // What was saved is what the next launch reads.
    Relaunch(7);
    // The game object is fetched again because the pointer taken earlier belongs to the run before
    // the relaunch.
    EXPECT_EQ(Utils::Persistent::Game()->Data.ChallengeModeStars[static_cast<std::size_t>(index)], 3);
}

// --- the three-star button on its own -----------------------------------------------------------

class RVAdButtonTest : public Testing::EngineFixture {
public:
    // Builds the smallest scene the button is tested in: a save, a level manager and the button
    // itself, with no controller or network. Manager and Button are filled inside the scene
    // builder, so they are usable only after it has run. Tests then raise the events by hand.
    void SetUp() override {
        EngineFixture::SetUp();
        Rt->LoadScene("button", [this] {
            Engine::GameObject::Create("Game")->AddComponent<Save::Game>();
            Manager = Engine::GameObject::Create("LevelManager")->AddComponent<Gameplay::LevelManager>();
            Button = Engine::GameObject::Create("RV")->AddComponent<RVAdButton>();
        });
        Frames(1);
    }
    Gameplay::LevelManager* Manager = nullptr;
    RVAdButton* Button = nullptr;
};

TEST_F(RVAdButtonTest, TheThreeStarButtonShowsOnlyWhereAVideoWouldStillAddAStar) {
    struct Case {
        Gameplay::Mode Mode;
        int Stored;
        int Gained;
        bool Shown;
    };
    // The expected result follows the better of the stored and the just-gained stars: the button
    // shows while that is below 3. Time with 2 and 2 gives 2, so it shows; Time with 1 stored and
    // 3 gained gives 3, so it does not, although the save still says 1.
    const Case cases[] = {
        {Gameplay::Mode::Time, 0, 1, true},   {Gameplay::Mode::Time, 2, 2, true},
        {Gameplay::Mode::Time, 3, 1, false},  {Gameplay::Mode::Time, 1, 3, false},
        {Gameplay::Mode::Moves, 2, 0, true},  {Gameplay::Mode::Moves, 3, 0, false},
        {Gameplay::Mode::Moves, 0, 3, false},
    };
    // The same number is used below as the index into both star tables.
    Manager->CurrentLevel = 4;
    for (const Case& c : cases) {
        Gameplay::LevelManager::Mode = c.Mode;
        auto& data = Utils::Persistent::Game()->Data;
        // The other mode's stars are zeroed in each case. A button that looked at the wrong mode
        // would see 0 stars and show itself where the table expects it hidden.
        data.ChallengeModeStars[4] = c.Mode == Gameplay::Mode::Time ? c.Stored : 0;
        data.MovesModeStars[4] = c.Mode == Gameplay::Mode::Moves ? c.Stored : 0;
        Gameplay::ChallengeModeTimerBar::StarsGained = c.Mode == Gameplay::Mode::Time ? c.Gained : 0;
        Gameplay::MovesMode::StarsGained = c.Mode == Gameplay::Mode::Moves ? c.Gained : 0;
        // Each case starts from a hidden button, so one left showing by the case before cannot
        // pass for a result of the event.
        Button->Hide();
        UIManager::ShowRVAdButton.Raise();
        EXPECT_EQ(!Button->RVadButtonHidden, c.Shown) << "stored " << c.Stored << " gained " << c.Gained;
        // Visibility is carried by the scale, 1 when shown and 0 when hidden, and has to agree
        // with the flag.
        EXPECT_FLOAT_EQ(Button->transform()->localScale().x, c.Shown ? 1.0f : 0.0f);
    }
    // Relax levels have no stars: the button is left as it is.
    Gameplay::LevelManager::Mode = Gameplay::Mode::Relax;
    // Shown beforehand, so that an event that wrongly hid the button in Relax would be noticed.
    Button->Show();
    UIManager::ShowRVAdButton.Raise();
    EXPECT_FALSE(Button->RVadButtonHidden);
}

// Levels are counted from zero while the unlocked value is a count: with 5 unlocked the newest
// level is index 4, where the button shows. Index 2 is an older level, and the same event then
// hides the button again.
TEST_F(RVAdButtonTest, TheSkipButtonShowsOnlyOnTheNewestLevelOfTheMode) {
    Gameplay::LevelManager::Mode = Gameplay::Mode::Moves;
    auto& data = Utils::Persistent::Game()->Data;
    data.LevelsUnlockedMoves = 5;
    Manager->CurrentLevel = 4;
    UIManager::ShowSkipLevelButton.Raise();
    EXPECT_FALSE(Button->RVadButtonHidden);
    Manager->CurrentLevel = 2;
    UIManager::ShowSkipLevelButton.Raise();
    EXPECT_TRUE(Button->RVadButtonHidden);
}

TEST_F(RVAdButtonTest, ARewardWithNoLevelToGiveItToIsLoggedAndWritesNothing) {
    Gameplay::LevelManager::Mode = Gameplay::Mode::Time;
    // An index of -1 points at no entry of the star table, so the reward has to be refused before
    // the table is touched. The unchanged save count shows that nothing was stored.
    Manager->CurrentLevel = -1;
    const int saves = Utils::Persistent::Game()->SaveCount();
    AdMobController::RVRewardGained.Raise();
    EXPECT_TRUE(Logged("three-star reward with no Time or Moves level"));
    EXPECT_EQ(Utils::Persistent::Game()->SaveCount(), saves);
    Frames(40);
    EXPECT_TRUE(Button->RVadButtonHidden) << "the button still goes away";
}

// The button is hidden and flagged within the event itself, as no frame runs before the checks.
// The 32 frames that follow are about 0.53 seconds at 60 a second, just past the time the flag is
// held.
TEST_F(RVAdButtonTest, TheSkipRewardHidesTheButtonAndFlagsItForHalfASecond) {
    Button->Show();
    AdMobController::SkipLevelRewardGained.Raise();
    EXPECT_TRUE(Button->RVadButtonHidden);
    EXPECT_TRUE(Button->SkipLevelButtonClicked);
    Frames(32);
    EXPECT_FALSE(Button->SkipLevelButtonClicked);
}

// --- the screen manager's hand-over --------------------------------------------------------------

class AdHandOverTest : public Testing::EngineFixture {
public:
    // Gives the manager an active stand-alone object for each screen, and an inactive one in popup
    // slot 0 for the ad break note. The slots are filled before the first frame runs, and the 30
    // frames let the manager settle on its starting screen before a test raises anything.
    void SetUp() override {
        EngineFixture::SetUp();
        Manager = Engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        for (int i = 0; i < UserInterface::UIScreenCount; ++i)
            Manager->Screens[static_cast<std::size_t>(i)] = Group("Screen " + std::to_string(i), true);
        Manager->PopupScreens[0] = Group("Ad Break", false);
        Frames(30);
    }
    // The canvas group is what the opacity check on the ad break note reads.
    static Engine::GameObject* Group(const std::string& name, bool active) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::CanvasGroup>();
        go->SetActive(active);
        return go;
    }
    Engine::GameObject* AdBreak() const { return Manager->PopupScreens[0].Get(); }
    UIManager* Manager = nullptr;
};

TEST_F(AdHandOverTest, TheAdBreakNoteShowsWhileTheInterstitialLoadsAndGoesWhenItOpens) {
    // A single frame after this event the note is already active and more than half opaque. Once
    // the advert opens it has three frames to be gone, so it does not linger under the advert.
    AdMobController::LoadingInterstitial.Raise(0.0f);
    Frames(1);
    EXPECT_TRUE(AdBreak()->activeSelf());
    EXPECT_GT(AdBreak()->GetComponent<Engine::CanvasGroup>()->alpha(), 0.5f);
    AdMobController::InterstitialOpened.Raise();
    Frames(3);
    EXPECT_FALSE(AdBreak()->activeSelf());
}

TEST_F(AdHandOverTest, TheBackKeyUnderAFullScreenAdvertLeavesNothing) {
    // The flag is static and set by hand; no advert is actually opened.
    AdMobController::FullScreenAdShowing = true;
    Engine::Input::InjectBackKey();
    Frames(30);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::Gameplay);
    // Clearing the flag and pressing the key again is the control: it shows that the first press
    // was held back by the flag and not simply lost. It also leaves the static clear for the tests
    // that follow.
    AdMobController::FullScreenAdShowing = false;
    Engine::Input::InjectBackKey();
    Frames(30);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::LevelSelection)
        << "without the advert, back leaves the level";
}

TEST_F(AdHandOverTest, TheHandedBackActionIsCarriedOut) {
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::Gameplay);
    // The event carries the action that was put off for the advert, and the manager performs it on
    // receipt. Screens and popups have separate events and separate action types, so both routes
    // are tried.
    AdMobController::InterstitialClosed.Raise(UserInterface::NextAction::LevelScreen);
    Frames(30);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::LevelSelection);
    EXPECT_TRUE(Manager->Screens[static_cast<std::size_t>(UIScreen::LevelSelection)]->activeSelf());
    // SetUp fills popup slot 0 alone, so this slot needs its own object before the popup event can
    // show it.
    Manager->PopupScreens[static_cast<std::size_t>(UIPopupScreen::LevelFail)] = Group("Fail", false);
    AdMobController::PopupInterstitialClosed.Raise(UserInterface::NextPopupAction::LevelFail);
    Frames(30);
    EXPECT_TRUE(Manager->PopupScreens[static_cast<std::size_t>(UIPopupScreen::LevelFail)]->activeSelf());
}
