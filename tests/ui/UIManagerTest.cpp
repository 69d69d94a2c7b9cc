// The screen manager: its screen and popup fades, the hand-over after an interstitial, the back
// key, and in the real game scene the launch choice and the way one Relax level leads to the next.

#include "ui/UIManager.h"
#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"
#include "platform/input/Input.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "ui/MainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Varnet;
using UserInterface::NextAction;
using UserInterface::NextPopupAction;
using UserInterface::UIManager;
using UserInterface::UIPopupScreen;
using UserInterface::UIScreen;

constexpr float T = 0.25f; // the manager's transition time
constexpr int FramesPerSecond = 60;

int FramesFor(float seconds) {
    return static_cast<int>(seconds * FramesPerSecond + 0.5f);
}

// A manager with stand-in screens and popups: plain objects with a group alpha.
class UIManagerMachineryTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Manager = Engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        for (int i = 0; i < UserInterface::UIScreenCount; ++i)
            Manager->Screens[static_cast<std::size_t>(i)] = Group("Screen " + std::to_string(i));
        for (int i : {1, 3, 4, 9})
            Manager->PopupScreens[static_cast<std::size_t>(i)] = Group("Popup " + std::to_string(i), false);
        // The first frame runs the start-up; with no level manager it builds nothing.
        Frames(1);
        Frames(FramesFor(T) + 2);
    }
    Engine::GameObject* Group(const std::string& name, bool active = true) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::CanvasGroup>();
        go->SetActive(active);
        return go;
    }
    Engine::GameObject* Screen(UIScreen s) const {
        return Manager->Screens[static_cast<std::size_t>(s)].Get();
    }
    Engine::GameObject* Popup(UIPopupScreen p) const {
        return Manager->PopupScreens[static_cast<std::size_t>(p)].Get();
    }
    static float Alpha(Engine::GameObject* go) { return go->GetComponent<Engine::CanvasGroup>()->alpha(); }

    UIManager* Manager = nullptr;
};

TEST_F(UIManagerMachineryTest, ShowingAScreenFadesTheOthersOutAndSwitchesThemOffOnceFaded) {
    // The launch showed the gameplay screen; the others fade and go.
    EXPECT_TRUE(Screen(UIScreen::Gameplay)->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(Screen(UIScreen::Gameplay)), 1.0f);
    EXPECT_FALSE(Screen(UIScreen::LevelSelection)->activeSelf());
    EXPECT_FALSE(Screen(UIScreen::MainMenu)->activeSelf());

    std::vector<UIScreen> changes;
    Engine::Subscription s = UIManager::OnScreenChange.Subscribe([&](UIScreen x) { changes.push_back(x); });
    int banners = 0, hidden = 0;
    Engine::Subscription b = UIManager::ShowBanner.Subscribe([&] { ++banners; });
    Engine::Subscription h = UIManager::HideBanner.Subscribe([&] { ++hidden; });
    Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::LevelSelection), 0.0f, T));
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::LevelSelection);
    EXPECT_TRUE(Screen(UIScreen::LevelSelection)->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(Screen(UIScreen::LevelSelection)), 0.0f);
    EXPECT_EQ(changes, std::vector<UIScreen>{UIScreen::LevelSelection});
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(banners, 0);

    Frames(FramesFor(T) / 2);
    EXPECT_TRUE(Screen(UIScreen::Gameplay)->activeSelf()) << "still fading";
    EXPECT_GT(Alpha(Screen(UIScreen::Gameplay)), 0.0f);
    EXPECT_LT(Alpha(Screen(UIScreen::Gameplay)), 1.0f);
    Frames(FramesFor(T));
    EXPECT_FALSE(Screen(UIScreen::Gameplay)->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(Screen(UIScreen::LevelSelection)), 1.0f);

    // Back to play: the banner comes back with the gameplay screen.
    Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::Gameplay), 0.0f, T));
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(hidden, 1);
}

// The launch counts as a first one while the session counter, already raised for this launch,
// is below 2: then it goes into a level; later launches open on the main menu.
TEST_F(UIManagerMachineryTest, OnlyTheFirstSessionLaunchesIntoALevelAndLaterOnesOpenTheMenu) {
    Engine::GameObject::Create("Game")->AddComponent<Save::Game>();
    ASSERT_NE(Utils::Persistent::Game(), nullptr);
    const struct {
        int Session;
        UIScreen Expected;
    } cases[] = {{1, UIScreen::Gameplay}, {2, UIScreen::MainMenu}, {3, UIScreen::MainMenu}};
    const auto screens = Manager->Screens;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Session);
        Engine::Object::DestroyImmediate(Manager->gameObject());
        Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, c.Session);
        Manager = Engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        Manager->Screens = screens;
        Frames(1);
        EXPECT_EQ(Manager->CurrentScreen, c.Expected);
    }
}

TEST_F(UIManagerMachineryTest, WithTwoPopupsUpANewOneAppearsOnlyOnceBothHaveFadedOneAfterTheOther) {
    for (UIPopupScreen p : {UIPopupScreen::LevelEnd, UIPopupScreen::Exit}) {
        Popup(p)->SetActive(true);
        Popup(p)->GetComponent<Engine::CanvasGroup>()->SetAlpha(1.0f);
    }
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::LevelFail), 0.0f, T));
    Frames(FramesFor(T) + 1);
    EXPECT_FLOAT_EQ(Alpha(Popup(UIPopupScreen::LevelEnd)), 0.0f);
    EXPECT_GT(Alpha(Popup(UIPopupScreen::Exit)), 0.0f) << "the second fades only after the first";
    EXPECT_FALSE(Popup(UIPopupScreen::LevelFail)->activeSelf());
    Frames(FramesFor(T) + 1);
    EXPECT_FLOAT_EQ(Alpha(Popup(UIPopupScreen::Exit)), 0.0f);
    EXPECT_TRUE(Popup(UIPopupScreen::LevelFail)->activeSelf());
    Frames(FramesFor(T) + 1);
    EXPECT_FLOAT_EQ(Alpha(Popup(UIPopupScreen::LevelFail)), 1.0f);
    // Faded popups stay switched on; only hiding switches them off.
    EXPECT_TRUE(Popup(UIPopupScreen::LevelEnd)->activeSelf());
    EXPECT_TRUE(Popup(UIPopupScreen::Exit)->activeSelf());
}

TEST_F(UIManagerMachineryTest, HidingEveryPopupWithANegativeDelayStillHidesThemAFrameLater) {
    Popup(UIPopupScreen::Exit)->SetActive(true);
    Popup(UIPopupScreen::LevelFail)->SetActive(true);
    Manager->StartCoroutine(Manager->HideScreens(-1.0f));
    EXPECT_FLOAT_EQ(Alpha(Popup(UIPopupScreen::Exit)), 1.0f);
    Frames(FramesFor(0.2f) + 3);
    EXPECT_FALSE(Popup(UIPopupScreen::Exit)->activeSelf());
    EXPECT_FALSE(Popup(UIPopupScreen::LevelFail)->activeSelf());
}

TEST_F(UIManagerMachineryTest, AnInterstitialRequestIsLeftToTheAdvertisingLayerWhenOneListens) {
    std::vector<NextPopupAction> asked;
    {
        Engine::Subscription ads =
            UIManager::ShowPopupInterstitial.Subscribe([&](NextPopupAction a) { asked.push_back(a); });
        Manager->StartCoroutine(Manager->ShowPopupInterstitialAd(0.0f, NextPopupAction::LevelFail));
        Frames(FramesFor(2 * T));
        EXPECT_EQ(asked, std::vector<NextPopupAction>{NextPopupAction::LevelFail});
        EXPECT_FALSE(Popup(UIPopupScreen::LevelFail)->activeSelf()) << "the popup waits for the hand-over";
    }
    // Nobody listening: the hand-over follows at once, as when no interstitial is due.
    Manager->StartCoroutine(Manager->ShowPopupInterstitialAd(0.0f, NextPopupAction::LevelFail));
    EXPECT_TRUE(Popup(UIPopupScreen::LevelFail)->activeSelf());
}

TEST_F(UIManagerMachineryTest, BackOnTheGameplayScreenLeavesForLevelSelection) {
    Manager->CurrentLevel = 7;
    std::vector<std::string> raised;
    Engine::Subscription a = UIManager::BackButtonClicked.Subscribe([&] { raised.push_back("back"); });
    Engine::Subscription b = UIManager::HideChallengeTimer.Subscribe([&] { raised.push_back("timer"); });
    Engine::Subscription c =
        UIManager::HideDeck.Subscribe([&](int v) { raised.push_back("deck" + std::to_string(v)); });
    Engine::Subscription d = UIManager::Menu.Subscribe([&] { raised.push_back("menu"); });
    Engine::Subscription e =
        UIManager::LevelBack.Subscribe([&](int v) { raised.push_back("levelback" + std::to_string(v)); });
    Engine::Input::InjectBackKey();
    Frames(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"back", "timer", "deck0", "menu", "levelback7"}));
    EXPECT_TRUE(UIManager::BackButtonPressed);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::LevelSelection);
}

struct BackCase {
    const char* name;
    Gameplay::Mode mode;
    bool played;
    bool confirms; // the quit confirmation comes up instead of leaving
};

class UIManagerBackTest : public UIManagerMachineryTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(UIManagerBackTest, ATimedLevelAsksBeforeLeavingOnlyOnceItHasBeenPlayedOn) {
    const BackCase& c = GetParam();
    Gameplay::LevelManager::Mode = c.mode;
    UIManager::LevelNonDefaultState = c.played;
    Manager->BackButton();
    Frames(1);
    EXPECT_EQ(Popup(UIPopupScreen::LevelQuitConfirmation)->activeSelf(), c.confirms);
    EXPECT_EQ(Manager->StopTimer, c.confirms);
    EXPECT_EQ(Manager->CurrentScreen, c.confirms ? UIScreen::Gameplay : UIScreen::LevelSelection);
    Gameplay::LevelManager::Mode = Gameplay::Mode::Relax;
}

INSTANTIATE_TEST_SUITE_P(Modes, UIManagerBackTest,
                         ::testing::Values(BackCase{"RelaxPlayed", Gameplay::Mode::Relax, true, false},
                                           BackCase{"TimeFresh", Gameplay::Mode::Time, false, false},
                                           BackCase{"TimePlayed", Gameplay::Mode::Time, true, true},
                                           BackCase{"MovesPlayed", Gameplay::Mode::Moves, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(UIManagerMachineryTest, AnyPopupOpenedAfterAFailedLevelOffersTheSkipAgain) {
    int skips = 0, videos = 0;
    Engine::Subscription a = UIManager::ShowSkipLevelButton.Subscribe([&] { ++skips; });
    Engine::Subscription b = UIManager::ShowRVAdButton.Subscribe([&] { ++videos; });
    Manager->LevelFail();
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::LevelFail), 0.0f, T));
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::Exit), 0.0f, T));
    Frames(FramesFor(3 * T) + 3);
    EXPECT_EQ(skips, 2) << "the record of the last flow decides, not the popup";
    EXPECT_EQ(videos, 0);
}

TEST_F(UIManagerMachineryTest, BackWalksFromLevelSelectionToTheMenuAndThereAsksToExit) {
    Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::LevelSelection), 0.0f, T));
    Manager->BackButton();
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::MainMenu);
    Manager->BackButton();
    Frames(1);
    EXPECT_TRUE(Popup(UIPopupScreen::Exit)->activeSelf());
}

// The real game scene with the real pack.
class UIManagerGameTest : public Testing::GameSceneFixture {
public:
    // Loads the scene; `unlocked` is written into the record before the first frame.
    void Launch(int unlocked) {
        ASSERT_NO_FATAL_FAILURE(LoadGame());
        Utils::Persistent::Game()->Data.LevelsUnlocked = unlocked;
        Frames(4 * FramesPerSecond);
    }
    static int BoardLevel() {
        auto* board = Engine::FindObjectOfType<Gameplay::Board>();
        return board != nullptr ? board->LevelID : 0;
    }
    // The board's completion, as the last piece landing raises it.
    static void Complete() { Gameplay::LevelManager::Completed(BoardLevel()); }
};

TEST_F(UIManagerGameTest, TheFirstLaunchGoesStraightIntoTheNewestRelaxLevel) {
    Launch(6);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Save::PrefConsts::SESSION), 1);
    EXPECT_EQ(BoardLevel(), 6);
    auto* ui = Engine::FindObjectOfType<UIManager>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->CurrentScreen, UIScreen::Gameplay);
    EXPECT_EQ(ui->CurrentLevel, 6);
    EXPECT_EQ(ui->ConstructLevelID, 5);
}

TEST_F(UIManagerGameTest, ACompletedRelaxLevelIsFollowedByTheNextOneAfterTheCompletionAnimation) {
    Launch(3);
    ASSERT_EQ(BoardLevel(), 3);
    Complete();
    const float wait = Utils::Persistent::GameData()->LevelCompleteAnimationTime + 0.1f;
    Frames(FramesFor(wait) - 2);
    EXPECT_EQ(BoardLevel(), 3) << "the finished board stays while its completion plays";
    Frames(3 * FramesPerSecond);
    EXPECT_EQ(BoardLevel(), 4);
    EXPECT_EQ(Engine::FindObjectOfType<UIManager>()->ConstructLevelID, 3);
    EXPECT_EQ(Utils::Persistent::Game()->Data.LevelsUnlocked, 4);
}

TEST_F(UIManagerGameTest,
       TheLastLevelOfThePackIsStillPlayedAndAfterItNothingIsBuiltAndLevelSelectionIsOffered) {
    Launch(1);
    auto* manager = Engine::FindObjectOfType<Gameplay::LevelManager>();
    const int last = static_cast<int>(manager->Levels().size());
    auto* ui = Engine::FindObjectOfType<UIManager>();
    // One before the end: completing it opens the last level, which must follow.
    Utils::Persistent::Game()->Data.LevelsUnlocked = last - 1;
    ui->OnClickLevelButton(last - 2);
    Frames(3 * FramesPerSecond);
    ASSERT_EQ(BoardLevel(), last - 1);
    Complete();
    Frames(5 * FramesPerSecond);
    ASSERT_EQ(BoardLevel(), last);
    Engine::Ref<Gameplay::Board> finished(Engine::FindObjectOfType<Gameplay::Board>());
    std::vector<int> started;
    Engine::Subscription starts =
        Gameplay::LevelManager::LevelStart.Subscribe([&started](int n) { started.push_back(n); });
    Complete();
    Frames(5 * FramesPerSecond);
    // Nothing past the end is built: the very board that was finished is still there, no level
    // started, and the player is offered level selection rather than a next level.
    ASSERT_TRUE(finished);
    EXPECT_EQ(Engine::FindObjectOfType<Gameplay::Board>(), finished.Get());
    EXPECT_EQ(BoardLevel(), last);
    EXPECT_TRUE(started.empty()) << started.front();
    EXPECT_EQ(ui->CurrentScreen, UIScreen::LevelSelection);
    EXPECT_EQ(Utils::Persistent::Game()->Data.LevelsUnlocked, last + 1);
}

TEST_F(UIManagerGameTest, APlayerWhoHasFinishedThePackGetsItsLastLevelFromTheMenusRelaxButton) {
    Launch(1);
    const int last = static_cast<int>(Engine::FindObjectOfType<Gameplay::LevelManager>()->Levels().size());
    Relaunch(11);
    Utils::Persistent::Game()->Data.LevelsUnlocked = last + 1;
    Frames(FramesPerSecond / 2);
    auto* ui = Engine::FindObjectOfType<UIManager>();
    ASSERT_EQ(ui->CurrentScreen, UIScreen::MainMenu) << "a later launch opens the menu";
    Engine::FindObjectOfType<UserInterface::MainMenu>()->OnClickRelaxModeButton();
    Frames(4 * FramesPerSecond);
    EXPECT_EQ(BoardLevel(), last);
}

} // namespace
