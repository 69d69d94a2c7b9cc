// The screen manager: its screen and popup fades, the hand-over after an interstitial, the back
// key, and in the real game scene the launch choice and the way one Relax level leads to the next.

#include "ui/UIManager.h"
#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"
#include "platform/input/Input.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "scenes/SceneCatalog.h"
#include "services/ads/AdMobController.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "ui/ChestManager.h"
#include "ui/LeaderBoard.h"
#include "ui/MainMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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
    // Leaves the manager settled on the gameplay screen with no popup up, which the tests below
    // take as their starting point.
    void SetUp() override {
        EngineFixture::SetUp();
        Manager = Engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        for (int i = 0; i < UserInterface::UIScreenCount; ++i)
            Manager->Screens[static_cast<std::size_t>(i)] = Group("Screen " + std::to_string(i));
        // These four slots hold the popups the shared tests use: LevelEnd, LevelFail, Exit and
        // LevelQuitConfirmation. A test that needs another one must fill its slot itself.
        for (int i : {1, 3, 4, 9})
            Manager->PopupScreens[static_cast<std::size_t>(i)] = Group("Popup " + std::to_string(i), false);
        // The first frame runs the start-up; with no level manager it builds nothing.
        Frames(1);
        // Waits out the fade of the launch, 15 frames and two to spare, so that it cannot mix with
        // the fades a test starts.
        Frames(FramesFor(T) + 2);
    }
    // The alpha checks need the CanvasGroup on each object. Screens start active and popups are
    // passed false, so a popup seen active was switched on later.
    Engine::GameObject* Group(const std::string& name, bool active = true) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::CanvasGroup>();
        go->SetActive(active);
        return go;
    }
    // Reads the slot at each call, so a test that empties or replaces a slot must keep the old
    // pointer if it still needs that object.
    Engine::GameObject* Screen(UIScreen s) const {
        return Manager->Screens[static_cast<std::size_t>(s)].Get();
    }
    Engine::GameObject* Popup(UIPopupScreen p) const {
        return Manager->PopupScreens[static_cast<std::size_t>(p)].Get();
    }
    static float Alpha(Engine::GameObject* go) { return go->GetComponent<Engine::CanvasGroup>()->alpha(); }

    // The scene holds the object; tests that replay the launch destroy it and put the new manager
    // here.
    UIManager* Manager = nullptr;
};

TEST_F(UIManagerMachineryTest, ShowingAScreenFadesTheOthersOutAndSwitchesThemOffOnceFaded) {
    // The launch showed the gameplay screen; the others fade and go.
    EXPECT_TRUE(Screen(UIScreen::Gameplay)->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(Screen(UIScreen::Gameplay)), 1.0f);
    EXPECT_FALSE(Screen(UIScreen::LevelSelection)->activeSelf());
    EXPECT_FALSE(Screen(UIScreen::MainMenu)->activeSelf());

    // The events are static and outlive a manager. The local subscriptions end with the test, so
    // the handlers cannot run after the variables they capture are gone.
    std::vector<UIScreen> changes;
    Engine::Subscription s = UIManager::OnScreenChange.Subscribe([&](UIScreen x) { changes.push_back(x); });
    int banners = 0, hidden = 0;
    Engine::Subscription b = UIManager::ShowBanner.Subscribe([&] { ++banners; });
    Engine::Subscription h = UIManager::HideBanner.Subscribe([&] { ++hidden; });
    Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::LevelSelection), 0.0f, T));
    // A zero delay still waits for the next frame.
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::Gameplay);
    EXPECT_FALSE(Screen(UIScreen::LevelSelection)->activeSelf());
    EXPECT_TRUE(changes.empty());
    Frames(1);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::LevelSelection);
    EXPECT_TRUE(Screen(UIScreen::LevelSelection)->activeSelf());
    // Fading in from nothing: one frame of the fade has run.
    EXPECT_GT(Alpha(Screen(UIScreen::LevelSelection)), 0.0f);
    // One frame of fifteen has run, about 0.07 on a straight fade, so 0.2 is a loose upper bound.
    EXPECT_LT(Alpha(Screen(UIScreen::LevelSelection)), 0.2f);
    EXPECT_EQ(changes, std::vector<UIScreen>{UIScreen::LevelSelection});
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(banners, 0);

    // 15 / 2 - 1 is 6 more frames, which puts the check at 7 of 15, well inside the fade.
    Frames(FramesFor(T) / 2 - 1);
    EXPECT_TRUE(Screen(UIScreen::Gameplay)->activeSelf()) << "still fading";
    EXPECT_GT(Alpha(Screen(UIScreen::Gameplay)), 0.0f);
    EXPECT_LT(Alpha(Screen(UIScreen::Gameplay)), 1.0f);
    // Brings the total to 22 frames, past the end of the 15-frame fade, when the old screen must
    // be off.
    Frames(FramesFor(T));
    EXPECT_FALSE(Screen(UIScreen::Gameplay)->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(Screen(UIScreen::LevelSelection)), 1.0f);

    // Back to play: the banner comes back with the gameplay screen.
    Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::Gameplay), 0.0f, T));
    Frames(1);
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(hidden, 1);
}

// The launch counts as a first one while the session counter, already raised for this launch,
// is below 2: then it goes into a level; later launches open on the main menu.
TEST_F(UIManagerMachineryTest, OnlyTheFirstSessionLaunchesIntoALevelAndLaterOnesOpenTheMenu) {
    // The launch choice is tested with a save record present; the other tests of this fixture
    // mostly run without one.
    Engine::GameObject::Create("Game")->AddComponent<Save::Game>();
    ASSERT_NE(Utils::Persistent::Game(), nullptr);
    const struct {
        int Session;
        UIScreen Expected;
    } cases[] = {{1, UIScreen::Gameplay}, {2, UIScreen::MainMenu}, {3, UIScreen::MainMenu}};
    // The list goes with the manager that is destroyed below, but the screens are objects of their
    // own and are handed to each new manager.
    const auto screens = Manager->Screens;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Session);
        Engine::Object::DestroyImmediate(Manager->gameObject());
        // The counter has to be in place before the new manager's first frame, because that frame
        // runs the start-up that reads it.
        Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, c.Session);
        Manager = Engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        Manager->Screens = screens;
        // The first frame runs the start-up; the second leaves room for a screen change that waits
        // a frame.
        Frames(2);
        EXPECT_EQ(Manager->CurrentScreen, c.Expected);
    }
}

// Follows three fades in a row, LevelEnd out, Exit out and LevelFail in, with a check after 16
// frames each time: 15 for the fade and one for the wait.
TEST_F(UIManagerMachineryTest, WithTwoPopupsUpANewOneAppearsOnlyOnceBothHaveFadedOneAfterTheOther) {
    for (UIPopupScreen p : {UIPopupScreen::LevelEnd, UIPopupScreen::Exit}) {
        // Both are switched on by hand, since showing them through the manager would fade the
        // first before the second came up.
        Popup(p)->SetActive(true);
        Popup(p)->GetComponent<Engine::CanvasGroup>()->SetAlpha(1.0f);
    }
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::LevelFail), 0.0f, T));
    Frames(FramesFor(T) + 1);
    EXPECT_FLOAT_EQ(Alpha(Popup(UIPopupScreen::LevelEnd)), 0.0f);
    // If the two faded side by side, this one would also be at zero by now.
    EXPECT_GT(Alpha(Popup(UIPopupScreen::Exit)), 0.0f) << "the second fades only after the first";
    EXPECT_FALSE(Popup(UIPopupScreen::LevelFail)->activeSelf());
    // After 32 frames the second fade is over and the new popup has just been switched on, though
    // it is not yet opaque.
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
    // Hiding is given 0.2 s here and not T. The 15 frames suffice for both popups only if they
    // fade together; one after the other would take 24.
    Frames(FramesFor(0.2f) + 3);
    EXPECT_FALSE(Popup(UIPopupScreen::Exit)->activeSelf());
    EXPECT_FALSE(Popup(UIPopupScreen::LevelFail)->activeSelf());
}

TEST_F(UIManagerMachineryTest, AnInterstitialRequestIsLeftToTheAdvertisingLayerWhenOneListens) {
    // The handler records the action it was given, so the test checks which popup the request was
    // for as well as that it was raised once.
    std::vector<NextPopupAction> asked;
    {
        // The inner block ends this subscription, so that the second half of the test runs with no
        // listener.
        Engine::Subscription ads =
            UIManager::ShowPopupInterstitial.Subscribe([&](NextPopupAction a) { asked.push_back(a); });
        Manager->StartCoroutine(Manager->ShowPopupInterstitialAd(0.0f, NextPopupAction::LevelFail));
        // Thirty frames would be ample for the popup to appear if the manager went on without
        // waiting for the listener.
        Frames(FramesFor(2 * T));
        EXPECT_EQ(asked, std::vector<NextPopupAction>{NextPopupAction::LevelFail});
        EXPECT_FALSE(Popup(UIPopupScreen::LevelFail)->activeSelf()) << "the popup waits for the hand-over";
    }
    // Nobody listening: the hand-over follows at once, as when no interstitial is due; the
    // request and the popup each wait their frame.
    Manager->StartCoroutine(Manager->ShowPopupInterstitialAd(0.0f, NextPopupAction::LevelFail));
    Frames(1);
    EXPECT_FALSE(Popup(UIPopupScreen::LevelFail)->activeSelf());
    Frames(1);
    EXPECT_TRUE(Popup(UIPopupScreen::LevelFail)->activeSelf());
}

TEST_F(UIManagerMachineryTest, BackOnTheGameplayScreenLeavesForLevelSelection) {
    // A level number that cannot be mistaken for a default; it must come back as the argument of
    // LevelBack.
    Manager->CurrentLevel = 7;
    // All five handlers write to one list, so the order of the events is checked along with their
    // arguments.
    std::vector<std::string> raised;
    Engine::Subscription a = UIManager::BackButtonClicked.Subscribe([&] { raised.push_back("back"); });
    Engine::Subscription b = UIManager::HideChallengeTimer.Subscribe([&] { raised.push_back("timer"); });
    Engine::Subscription c =
        UIManager::HideDeck.Subscribe([&](int v) { raised.push_back("deck" + std::to_string(v)); });
    Engine::Subscription d = UIManager::Menu.Subscribe([&] { raised.push_back("menu"); });
    Engine::Subscription e =
        UIManager::LevelBack.Subscribe([&](int v) { raised.push_back("levelback" + std::to_string(v)); });
    Engine::Input::InjectBackKey();
    // One frame to read the key and one for the screen change, which waits a frame even without a
    // delay.
    Frames(2);
    EXPECT_EQ(raised, (std::vector<std::string>{"back", "timer", "deck0", "menu", "levelback7"}));
    EXPECT_TRUE(UIManager::BackButtonPressed);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::LevelSelection);
}

// One row per mode and state of the level; the name becomes part of the test's name.
struct BackCase {
    const char* name;
    Gameplay::Mode mode;
    // Copied to LevelNonDefaultState, the flag that says the level is no longer in its starting
    // state.
    bool played;
    bool confirms; // the quit confirmation comes up instead of leaving
};

class UIManagerBackTest : public UIManagerMachineryTest, public ::testing::WithParamInterface<BackCase> {};

// Relax leaves at once even when played, and a fresh Time level does too. Time and Moves ask once
// played, and while they ask the clock stops and the gameplay screen stays.
TEST_P(UIManagerBackTest, ATimedLevelAsksBeforeLeavingOnlyOnceItHasBeenPlayedOn) {
    const BackCase& c = GetParam();
    // The mode is static, so it is put back to Relax at the end; otherwise later tests would
    // inherit it.
    Gameplay::LevelManager::Mode = c.mode;
    UIManager::LevelNonDefaultState = c.played;
    Manager->BackButton();
    Frames(2);
    EXPECT_EQ(Popup(UIPopupScreen::LevelQuitConfirmation)->activeSelf(), c.confirms);
    EXPECT_EQ(Manager->StopTimer, c.confirms);
    // CurrentScreen changes when the switch begins, so two frames are enough and the fade need not
    // be over.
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
    // Records the failure without showing a popup; the two requests below are what raise the skip
    // event, once each.
    Manager->LevelFail();
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::LevelFail), 0.0f, T));
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::Exit), 0.0f, T));
    // Three fades of 15 frames and three to spare cover two popups requested together, where the
    // second has to wait for the first.
    Frames(FramesFor(3 * T) + 3);
    EXPECT_EQ(skips, 2) << "the record of the last flow decides, not the popup";
    EXPECT_EQ(videos, 0);
}

TEST_F(UIManagerMachineryTest, BackWalksFromLevelSelectionToTheMenuAndThereAsksToExitAgainAndAgain) {
    Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::LevelSelection), 0.0f, T));
    // The current screen changes at the start of the fade, so back can already be pressed while
    // the screens are still fading.
    Frames(1);
    Manager->BackButton();
    Frames(1);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::MainMenu);
    Manager->BackButton();
    // The exit confirmation has to be fully faded in, or the drop in alpha checked further down
    // would prove nothing.
    Frames(FramesFor(T) + 2);
    ASSERT_TRUE(Popup(UIPopupScreen::Exit)->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(Popup(UIPopupScreen::Exit)), 1.0f);
    // A second back while it is up fades the same confirmation in again; the menu stays.
    Manager->BackButton();
    Frames(2);
    EXPECT_LT(Alpha(Popup(UIPopupScreen::Exit)), 1.0f) << "faded in once more from nothing";
    Frames(FramesFor(T) + 2);
    EXPECT_TRUE(Popup(UIPopupScreen::Exit)->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(Popup(UIPopupScreen::Exit)), 1.0f);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::MainMenu);
    EXPECT_EQ(Manager->ShownPopup(), UIPopupScreen::Exit);
}

// Every sequence of the manager with a zero (or negative) delay goes on in the next frame, never
// inside the call that started it.
struct ZeroWaitCase {
    // Becomes the test's name, so it must be unique among the cases and hold only letters, digits
    // or underscores.
    const char* name;
    // Only makes the routine; the test starts it, so that each sequence runs under the same
    // checks.
    std::function<Engine::Routine(UIManager&)> start;
    // Tells whether the effect can be seen yet. The two advert cases show nothing on screen, so
    // theirs returns false and the count of requests decides instead.
    std::function<bool(UIManagerMachineryTest&)> acted;
};

class UIManagerZeroWaitTest : public UIManagerMachineryTest,
                              public ::testing::WithParamInterface<ZeroWaitCase> {};

// Checks the state twice, right after the start and one frame later. Acting at once and acting two
// frames late both fail.
TEST_P(UIManagerZeroWaitTest, ASequenceWithNoDelayActsOnTheNextFrame) {
    const ZeroWaitCase& c = GetParam();
    // The exit popup is put up because the popup and hiding sequences need something to fade; its
    // fade is their first visible effect.
    Popup(UIPopupScreen::Exit)->SetActive(true);
    Popup(UIPopupScreen::Exit)->GetComponent<Engine::CanvasGroup>()->SetAlpha(1.0f);
    int interstitials = 0;
    // One counter serves both kinds of request, since a case raises at most one of them.
    Engine::Subscription ads = UIManager::ShowInterstitial.Subscribe([&](NextAction) { ++interstitials; });
    Engine::Subscription popupAds =
        UIManager::ShowPopupInterstitial.Subscribe([&](NextPopupAction) { ++interstitials; });
    Manager->StartCoroutine(c.start(*Manager));
    EXPECT_FALSE(c.acted(*this)) << "acted inside the starting frame";
    EXPECT_EQ(interstitials, 0);
    Frames(1);
    EXPECT_TRUE(c.acted(*this) || interstitials == 1) << "did not act on the next frame";
}

namespace {
// A popup stops taking taps as soon as its fade out begins, which makes this a sharper sign than
// alpha after a single frame.
bool ExitFading(UIManagerMachineryTest& f) {
    return !f.Popup(UIPopupScreen::Exit)->GetComponent<Engine::CanvasGroup>()->blocksRaycasts();
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Sequences, UIManagerZeroWaitTest,
    ::testing::Values(
        ZeroWaitCase{
            "ShowScreen",
            [](UIManager& m) { return m.ShowScreen(static_cast<int>(UIScreen::MainMenu), 0.0f, T); },
            [](UIManagerMachineryTest& f) { return f.Manager->CurrentScreen == UIScreen::MainMenu; }},
        ZeroWaitCase{"ShowPopupScreen",
                     [](UIManager& m) {
                         // The new popup waits for the exit popup to fade, so after one frame the
                         // sign to look for is that fade, not LevelFail itself.
                         return m.ShowPopupScreen(static_cast<int>(UIPopupScreen::LevelFail), 0.0f, T);
                     },
                     ExitFading},
        ZeroWaitCase{
            "HideScreen",
            [](UIManager& m) { return m.HideScreen(static_cast<int>(UIPopupScreen::Exit), 0.0f, T); },
            ExitFading},
        ZeroWaitCase{"HideScreens", [](UIManager& m) { return m.HideScreens(0.0f); }, ExitFading},
        ZeroWaitCase{"HideScreensNegative", [](UIManager& m) { return m.HideScreens(-1.0f); }, ExitFading},
        ZeroWaitCase{"ShowInterstitialAd",
                     [](UIManager& m) { return m.ShowInterstitialAd(0.0f, NextAction::None); },
                     [](UIManagerMachineryTest&) { return false; }},
        ZeroWaitCase{"ShowPopupInterstitialAd",
                     [](UIManager& m) { return m.ShowPopupInterstitialAd(0.0f, NextPopupAction::None); },
                     [](UIManagerMachineryTest&) { return false; }}),
    [](const auto& param) { return std::string(param.param.name); });

// An index outside the lists (or the free popup slot) is one log line; nothing moves.
struct BadIndexCase {
    const char* name;
    std::function<Engine::Routine(UIManager&)> start;
};

class UIManagerBadIndexTest : public UIManagerMachineryTest,
                              public ::testing::WithParamInterface<BadIndexCase> {};

// Besides the single log line, the screen and the popup already up must keep both their active
// flag and their alpha, so a bad index may not start even part of a fade.
TEST_P(UIManagerBadIndexTest, AnIndexWithNoScreenOrPopupIsLoggedOnceAndChangesNothing) {
    Popup(UIPopupScreen::Exit)->SetActive(true);
    Popup(UIPopupScreen::Exit)->GetComponent<Engine::CanvasGroup>()->SetAlpha(1.0f);
    // Drops the lines logged during start-up, which would spoil the count.
    Logs.clear();
    Manager->StartCoroutine(GetParam().start(*Manager));
    // Long enough, at 45 frames, for a fade started by mistake to finish and show in the checks.
    Frames(3 * FramesFor(T));
    int lines = 0;
    for (const std::string& line : Logs)
        lines += line.find("UIManager") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::Gameplay);
    EXPECT_TRUE(Screen(UIScreen::Gameplay)->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(Screen(UIScreen::Gameplay)), 1.0f);
    EXPECT_TRUE(Popup(UIPopupScreen::Exit)->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(Popup(UIPopupScreen::Exit)), 1.0f);
    // The manager still works.
    Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::MainMenu), 0.0f, T));
    // A request refused for its index must not hold back the next one; this change acts after the
    // usual single frame.
    Frames(1);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::MainMenu);
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, UIManagerBadIndexTest,
    ::testing::Values(BadIndexCase{"ScreenBelow", [](UIManager& m) { return m.ShowScreen(-1, 0.0f, T); }},
                      BadIndexCase{"ScreenAbove", [](UIManager& m) { return m.ShowScreen(3, 0.0f, T); }},
                      BadIndexCase{"PopupAbove", [](UIManager& m) { return m.ShowPopupScreen(14, 0.0f, T); }},
                      BadIndexCase{"PopupBelow", [](UIManager& m) { return m.ShowPopupScreen(-3, 0.0f, T); }},
                      BadIndexCase{"FreeSlot", [](UIManager& m) { return m.ShowPopupScreen(8, 0.0f, T); }},
                      BadIndexCase{"HideAbove", [](UIManager& m) { return m.HideScreen(99, 0.0f, T); }}),
    [](const auto& param) { return std::string(param.param.name); });

// The empty screen after the pack's last level: the way out led to a screen the scene lacked,
// and the gameplay screen faded away with nothing in its place.
TEST_F(UIManagerMachineryTest, AScreenTheSceneLacksLeavesThePlayerOnTheScreenTheyAreOn) {
    // Kept before the slot is emptied, because Screen() could no longer reach it. The object
    // itself stays in the scene, inactive.
    Engine::GameObject* levels = Screen(UIScreen::LevelSelection);
    Manager->Screens[static_cast<std::size_t>(UIScreen::LevelSelection)] = {};
    Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::LevelSelection), 0.0f, T));
    // Twice the transition time, so a fade of the gameplay screen would have ended and left it
    // switched off.
    Frames(2 * FramesFor(T));
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::Gameplay);
    EXPECT_TRUE(Screen(UIScreen::Gameplay)->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(Screen(UIScreen::Gameplay)), 1.0f);
    EXPECT_FALSE(levels->activeSelf());
}

// Requests that overlap: the later one wins, whichever it is.
TEST_F(UIManagerMachineryTest, HidingEverythingWhileAPopupWaitsItsTurnKeepsThatPopupAway) {
    Popup(UIPopupScreen::Exit)->SetActive(true);
    Popup(UIPopupScreen::Exit)->GetComponent<Engine::CanvasGroup>()->SetAlpha(1.0f);
    // The level-end popup waits for the exit confirmation to fade; meanwhile everything is closed.
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::LevelEnd), 0.0f, T));
    // Seven frames in, the exit popup is halfway through its fade and LevelEnd is still waiting
    // for it.
    Frames(FramesFor(T) / 2);
    Manager->OnClickHidePopup();
    // If the waiting popup had survived the hide, 45 frames would have been enough for it to come
    // up.
    Frames(3 * FramesFor(T));
    EXPECT_FALSE(Popup(UIPopupScreen::LevelEnd)->activeSelf());
    EXPECT_FALSE(Popup(UIPopupScreen::Exit)->activeSelf());
    // ShownPopup is empty when no popup is up, so the waiting popup must not linger in the
    // manager's record either.
    EXPECT_EQ(Manager->ShownPopup(), std::nullopt);
}

// A request counts from the moment its delay is over: one made earlier with a delay still comes
// after one made later without.
TEST_F(UIManagerMachineryTest, ADelayedPopupStillFollowsAPopupShownBeforeItsDelayEnds) {
    // The delay is 60 frames, so this request counts from then and comes after the one on the next
    // line, which acts in the next frame.
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::Exit), 1.0f, T));
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::LevelFail), 0.0f, T));
    Frames(FramesFor(T) + 2);
    EXPECT_EQ(Manager->ShownPopup(), UIPopupScreen::LevelFail);
    // Brings the total to 111 frames. The delay ends around frame 60, and LevelFail's fade out and
    // Exit's fade in take 15 each, so all is over by about 90.
    Frames(FramesFor(1.0f + 2 * T) + 4);
    EXPECT_EQ(Manager->ShownPopup(), UIPopupScreen::Exit);
    EXPECT_FLOAT_EQ(Alpha(Popup(UIPopupScreen::Exit)), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(Popup(UIPopupScreen::LevelFail)), 0.0f);
}

// The hide and the new show overlap on one popup. The hide would end by switching the popup off,
// and that last step must not reach a popup that has been asked for again.
TEST_F(UIManagerMachineryTest, APopupShownAgainWhileItFadesOutStaysUpAndTakesTaps) {
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::Exit), 0.0f, T));
    Frames(FramesFor(T) + 2);
    Manager->OnClickHidePopup();
    // Six of the twelve frames of the hide, so the popup is partly faded but still active.
    Frames(FramesFor(0.2f) / 2);
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::Exit), 0.0f, T));
    Frames(2 * FramesFor(T));
    Engine::GameObject* exit = Popup(UIPopupScreen::Exit);
    EXPECT_TRUE(exit->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(exit), 1.0f);
    // The fade out turned this off. A popup back at full alpha without it would be visible but
    // dead to taps.
    EXPECT_TRUE(exit->GetComponent<Engine::CanvasGroup>()->blocksRaycasts());
    EXPECT_EQ(Manager->ShownPopup(), UIPopupScreen::Exit);
}

TEST_F(UIManagerMachineryTest, AScreenShownAgainBeforeTheOldFadeEndsStaysOn) {
    Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::LevelSelection), 0.0f, T));
    // After the waiting frame the gameplay screen has begun to fade out, and its switch-off is
    // still to come when it is asked for again.
    Frames(2);
    Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::Gameplay), 0.0f, T));
    Frames(2 * FramesFor(T));
    EXPECT_TRUE(Screen(UIScreen::Gameplay)->activeSelf()) << "switched off by the earlier fade";
    EXPECT_FLOAT_EQ(Alpha(Screen(UIScreen::Gameplay)), 1.0f);
    // The reversal works both ways: the screen that had begun to fade in must now end switched
    // off.
    EXPECT_FALSE(Screen(UIScreen::LevelSelection)->activeSelf());
}

// With a popup up, back does what its close or "no" control does; the popups that close only
// through their own choices keep it to those.
struct BackOnPopupCase {
    const char* name;
    // Shown through the manager in the test, so its slot must be filled, either by the base
    // fixture or by the SetUp below.
    UIPopupScreen popup;
    // When false, the popup has to stay up after back, since one of its own choices must close it.
    bool closes;
};

class UIManagerBackOnPopupTest : public UIManagerMachineryTest,
                                 public ::testing::WithParamInterface<BackOnPopupCase> {
public:
    // The base set-up comes first because it creates the manager whose slots are filled here.
    void SetUp() override {
        UIManagerMachineryTest::SetUp();
        for (UIPopupScreen p : {UIPopupScreen::AdBreak, UIPopupScreen::Setting, UIPopupScreen::ModeLockScreen,
                                UIPopupScreen::ChestReveal})
            Manager->PopupScreens[static_cast<std::size_t>(p)] = Group("Popup", false);
    }
};

TEST_P(UIManagerBackOnPopupTest, BackClosesAPopupThatHasACloseControlAndLeavesTheScreenAlone) {
    const BackOnPopupCase& c = GetParam();
    // Mode and state are chosen so that back would ask to quit if it got past the popup. A leak to
    // the screen behind then shows as a quit confirmation.
    Gameplay::LevelManager::Mode = Gameplay::Mode::Time;
    UIManager::LevelNonDefaultState = true;
    // Set beforehand to show that closing a popup with back lets the clock run again.
    UIManager::StopTimer = true;
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(c.popup), 0.0f, T));
    Frames(FramesFor(T) + 2);
    ASSERT_EQ(Manager->ShownPopup(), c.popup);
    Engine::Input::InjectBackKey();
    // One frame to take the key and the rest for the fade out; 19 frames cover either fade length.
    Frames(FramesFor(T) + 4);
    EXPECT_EQ(Popup(c.popup)->activeSelf(), !c.closes);
    if (c.closes) {
        EXPECT_FALSE(UIManager::StopTimer);
    }
    // Never past the popup to the screen behind: no quit confirmation, no other screen.
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::Gameplay);
    // In its own case the quit confirmation is the popup being tested, so its state was already
    // checked above.
    if (c.popup != UIPopupScreen::LevelQuitConfirmation) {
        EXPECT_FALSE(Popup(UIPopupScreen::LevelQuitConfirmation)->activeSelf());
    }
    EXPECT_FALSE(UIManager::BackButtonPressed);
    Gameplay::LevelManager::Mode = Gameplay::Mode::Relax;
}

INSTANTIATE_TEST_SUITE_P(Popups, UIManagerBackOnPopupTest,
                         ::testing::Values(BackOnPopupCase{"Setting", UIPopupScreen::Setting, true},
                                           BackOnPopupCase{"ModeLock", UIPopupScreen::ModeLockScreen, true},
                                           BackOnPopupCase{"QuitConfirmation",
                                                           UIPopupScreen::LevelQuitConfirmation, true},
                                           BackOnPopupCase{"LevelEnd", UIPopupScreen::LevelEnd, false},
                                           BackOnPopupCase{"LevelFail", UIPopupScreen::LevelFail, false},
                                           BackOnPopupCase{"Chest", UIPopupScreen::ChestReveal, false},
                                           BackOnPopupCase{"AdBreak", UIPopupScreen::AdBreak, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The same popup is reached in two ways: by the player's tap, where it has a close control, and by
// the level-end sequence, where it has none. LevelCompleteLB tells them apart.
TEST_F(UIManagerMachineryTest, TheLeaderboardOpensOverItsBackdropAndBackClosesItUnlessALevelEndShowsIt) {
    Manager->PopupScreens[static_cast<std::size_t>(UIPopupScreen::LeaderBoard)] = Group("Leaderboard", false);
    auto* board = Engine::GameObject::Create("LB")->AddComponent<UserInterface::LeaderBoard>();
    Manager->LeaderBoard = board;
    Engine::GameObject* close = Engine::GameObject::Create("LB Close");
    // The close control and the backdrop are hidden by a scale of zero and not by switching them
    // off, so the checks below read the scale.
    close->transform()->SetLocalScale(Engine::Vector3::Zero());
    Manager->LBCloseButton = close;
    Engine::GameObject* backdrop = Engine::GameObject::Create("LB Backdrop");
    auto* image = backdrop->AddComponent<Engine::Image>();
    backdrop->transform()->SetLocalScale(Engine::Vector3::Zero());
    Manager->BackgroundGO = backdrop;
    // Starts as if a level end had shown the board, to prove that the tap clears the flag.
    Manager->LevelCompleteLB = true;

    Manager->OnClickLeaderBoard();
    // These values are set inside the call itself; no frame has run since the click.
    EXPECT_EQ(Manager->CurrentPopupScreen, UIPopupScreen::LeaderBoard);
    EXPECT_FALSE(Manager->LevelCompleteLB);
    EXPECT_TRUE(board->LBScroll);
    EXPECT_TRUE(board->ShowingLB);
    EXPECT_FLOAT_EQ(close->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(backdrop->transform()->localScale().x, 1.0f);
    Frames(FramesFor(T) + 2);
    // The backdrop is darkened to an alpha of 0.8, not made opaque; the tolerance allows for float
    // rounding in the fade.
    EXPECT_NEAR(image->color().a, 0.8f, 1e-4f);
    ASSERT_EQ(Manager->ShownPopup(), UIPopupScreen::LeaderBoard);

    Engine::Input::InjectBackKey();
    // The close control and the backdrop go in the frame that takes the key, while the popup
    // itself still needs its fade.
    Frames(1);
    EXPECT_FALSE(board->ShowingLB);
    EXPECT_FLOAT_EQ(close->transform()->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(backdrop->transform()->localScale().x, 0.0f);
    Frames(FramesFor(0.2f) + 3);
    EXPECT_FALSE(Popup(UIPopupScreen::LeaderBoard)->activeSelf());

    // Shown by the level-end sequence it has no close control, and back leaves it up.
    Manager->StartCoroutine(Manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::LeaderBoard), 0.0f, T));
    // Set by hand in place of the level-end sequence; it only has to be true before the back key
    // arrives.
    Manager->LevelCompleteLB = true;
    Frames(FramesFor(T) + 2);
    Engine::Input::InjectBackKey();
    Frames(FramesFor(T) + 2);
    EXPECT_TRUE(Popup(UIPopupScreen::LeaderBoard)->activeSelf());
}

TEST_F(UIManagerMachineryTest, UnderAFullScreenAdvertTheBackKeyDoesNothing) {
    // The flag is static, so it is cleared at the end; left set, it would silence the back key in
    // later tests.
    Services::AdMobController::FullScreenAdShowing = true;
    Engine::Input::InjectBackKey();
    // Back on this screen would normally change it within two frames, so 17 leave no doubt that
    // the key was ignored.
    Frames(FramesFor(T) + 2);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::Gameplay);
    EXPECT_FALSE(UIManager::BackButtonPressed);
    Services::AdMobController::FullScreenAdShowing = false;
}

// Last week's top three: the leaderboard chest comes first, and the reward is taken once.
TEST_F(UIManagerMachineryTest, ATopThreeWeekShowsTheLeaderboardChestInsteadOfTheMenuOnlyOnce) {
    Engine::GameObject::Create("Game")->AddComponent<Save::Game>();
    Save::Game* game = Utils::Persistent::Game();
    ASSERT_NE(game, nullptr);
    // The new manager is not given this object; the test checks later that its ChestManager is
    // set.
    Engine::GameObject::Create("ChestManager")->AddComponent<UserInterface::ChestManager>();
    // By session 4 a launch would open the menu, so any other screen must come from the chest.
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, 4);
    game->Data.LBWasPlayerInTop3 = true;
    game->Data.LBPlayerRank = 2;
    // Copied for the same reason as in the session test: each launch destroys the manager that
    // holds the list.
    const auto screens = Manager->Screens;
    // Replays the launch with the same save record and screens, so what differs between the two
    // calls is what the first one changed in the record.
    const auto launch = [&] {
        Engine::Object::DestroyImmediate(Manager->gameObject());
        Manager = Engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        Manager->Screens = screens;
        Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::Gameplay), 0.0f, 0.0f));
        Frames(FramesFor(T) + 2);
    };
    launch();
    ASSERT_TRUE(Manager->ChestManager);
    EXPECT_NE(Manager->CurrentScreen, UIScreen::MainMenu) << "the chest shows the menu once dismissed";
    // The record is cleared when the chest is shown, not when it is dismissed. This test never
    // dismisses it, and the second launch still opens the menu.
    EXPECT_FALSE(game->Data.LBWasPlayerInTop3);
    EXPECT_EQ(game->Data.LBPlayerRank, 0);
    launch();
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::MainMenu);
}

// The real game scene with the real pack.
class UIManagerGameTest : public Testing::GameSceneFixture {
public:
    // Loads the scene; `unlocked` is written into the record before the first frame. Level
    // selection is the scene's own screen where it has one, else a plain stand-in, so that the
    // ways out of a level have somewhere to lead.
    void Launch(int unlocked) {
        // Returns at once if the scene fails to load, before the next lines use the record and the
        // manager.
        ASSERT_NO_FATAL_FAILURE(LoadGame());
        Utils::Persistent::Game()->Data.LevelsUnlocked = unlocked;
        UI()->Screens[static_cast<std::size_t>(UIScreen::LevelSelection)] = LevelSelectionScreen();
        // Four seconds let the start-up build its level and finish the fades before a test looks.
        Frames(4 * FramesPerSecond);
    }
    // Looks the manager up at each call, so no pointer is kept across a reload of the scene.
    static UIManager* UI() { return Engine::FindObjectOfType<UIManager>(); }
    static Engine::GameObject* LevelSelectionScreen() {
        UIManager* ui = UI();
        // The scene's own screen wins, so these tests use the real one wherever the scene provides
        // it.
        if (Engine::GameObject* real = ui->Screens[static_cast<std::size_t>(UIScreen::LevelSelection)].Get())
            return real;
        Engine::GameObject* canvas = Engine::GameObject::Find("Main Canvas");
        Engine::GameObject* screen = Engine::GameObject::Create("Level Selection Stand-in");
        screen->transform()->SetParent(canvas->transform(), false);
        // Stretched with no margins, so it fills the canvas as a real screen would.
        screen->AddComponent<Engine::RectTransform>()->SetStretch(0, 0, 0, 0);
        screen->AddComponent<Engine::CanvasGroup>();
        // Starts off, so that it can only be seen active if the manager switched it on.
        screen->SetActive(false);
        return screen;
    }
    static Engine::GameObject* ScreenOf(UIScreen s) {
        return UI()->Screens[static_cast<std::size_t>(s)].Get();
    }
    static Engine::GameObject* PopupOf(UIPopupScreen p) {
        return UI()->PopupScreens[static_cast<std::size_t>(p)].Get();
    }
    static float Alpha(Engine::GameObject* go) { return go->GetComponent<Engine::CanvasGroup>()->alpha(); }
    // The one screen a player sees: active and fully faded in.
    static bool Showing(UIScreen s) {
        // An empty slot counts as not showing. The exact comparison with 1 also rejects a screen
        // that is still fading.
        Engine::GameObject* go = ScreenOf(s);
        return go != nullptr && go->activeSelf() && Alpha(go) == 1.0f;
    }
    // Press and release fall in separate frames, so that the input code sees each as its own step.
    void Tap(Engine::Vector2 at) {
        Engine::Input::InjectTouchDown(at);
        Frames(1);
        Engine::Input::InjectTouchUp(at);
        Frames(1);
    }
    // Searches below the given popup because names such as "No Button" and "Close Button" occur in
    // more than one of them.
    void TapOn(UIPopupScreen popup, const std::string& control) {
        Engine::Transform* found = FindBelow(PopupOf(popup)->transform(), control);
        ASSERT_NE(found, nullptr) << control;
        // The tap goes through the normal input path at the control's centre, so whatever lies
        // above the control there can take it.
        Tap(found->gameObject()->GetComponent<Engine::RectTransform>()->screenRect().center());
    }
    // Searches depth first, leaves out the root itself and gives the first match, or null when
    // there is none.
    static Engine::Transform* FindBelow(Engine::Transform* root, const std::string& name) {
        for (int i = 0; i < root->childCount(); ++i) {
            Engine::Transform* child = root->GetChild(i);
            if (child->gameObject()->name() == name) return child;
            if (Engine::Transform* deeper = FindBelow(child, name)) return deeper;
        }
        return nullptr;
    }
    // Gives 0 when there is no board; levels count from 1, so 0 cannot be confused with a real
    // one.
    static int BoardLevel() {
        auto* board = Engine::FindObjectOfType<Gameplay::Board>();
        return board != nullptr ? board->LevelID : 0;
    }
    // The board's completion, as the last piece landing raises it.
    static void Complete() { Gameplay::LevelManager::Completed(BoardLevel()); }
};

// "Newest" is the number in LevelsUnlocked: a record of 6 opens level 6.
TEST_F(UIManagerGameTest, TheFirstLaunchGoesStraightIntoTheNewestRelaxLevel) {
    Launch(6);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Save::PrefConsts::SESSION), 1);
    EXPECT_EQ(BoardLevel(), 6);
    auto* ui = Engine::FindObjectOfType<UIManager>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->CurrentScreen, UIScreen::Gameplay);
    EXPECT_EQ(ui->CurrentLevel, 6);
    // This one counts from 0, so level 6 is 5 here.
    EXPECT_EQ(ui->ConstructLevelID, 5);
}

TEST_F(UIManagerGameTest, ACompletedRelaxLevelIsFollowedByTheNextOneAfterTheCompletionAnimation) {
    Launch(3);
    ASSERT_EQ(BoardLevel(), 3);
    Complete();
    const float wait = Utils::Persistent::GameData()->LevelCompleteAnimationTime + 0.1f;
    // Stops two frames short of the wait, the latest moment at which the old board must still
    // stand.
    Frames(FramesFor(wait) - 2);
    EXPECT_EQ(BoardLevel(), 3) << "the finished board stays while its completion plays";
    // Three more seconds cover the rest of the wait and the building of the next board.
    Frames(3 * FramesPerSecond);
    EXPECT_EQ(BoardLevel(), 4);
    EXPECT_EQ(Engine::FindObjectOfType<UIManager>()->ConstructLevelID, 3);
    EXPECT_EQ(Utils::Persistent::Game()->Data.LevelsUnlocked, 4);
}

TEST_F(UIManagerGameTest,
       TheLastLevelOfThePackIsStillPlayedAndAfterItNothingIsBuiltAndLevelSelectionIsOffered) {
    // The level launched here does not matter; the test needs the loaded pack to learn how many
    // levels it has.
    Launch(1);
    auto* manager = Engine::FindObjectOfType<Gameplay::LevelManager>();
    // Levels count from 1, so the size of the pack is also the number of its last level.
    const int last = static_cast<int>(manager->Levels().size());
    auto* ui = Engine::FindObjectOfType<UIManager>();
    // One before the end: completing it opens the last level, which must follow.
    Utils::Persistent::Game()->Data.LevelsUnlocked = last - 1;
    // The button's index counts from 0: in a pack of 10 the argument 8 opens level 9, one before
    // the end.
    ui->OnClickLevelButton(last - 2);
    Frames(3 * FramesPerSecond);
    ASSERT_EQ(BoardLevel(), last - 1);
    Complete();
    Frames(5 * FramesPerSecond);
    ASSERT_EQ(BoardLevel(), last);
    // The reference goes empty when its board is destroyed. A rebuilt last level would have the
    // same number, so comparing numbers alone would miss it.
    Engine::Ref<Gameplay::Board> finished(Engine::FindObjectOfType<Gameplay::Board>());
    std::vector<int> started;
    // Subscribed only now, so that the starts of the two levels above are not counted.
    Engine::Subscription starts =
        Gameplay::LevelManager::LevelStart.Subscribe([&started](int n) { started.push_back(n); });
    Complete();
    Frames(5 * FramesPerSecond);
    // Nothing past the end is built: the very board that was finished is still there, no level
    // started, and the player is offered level selection rather than a next level.
    ASSERT_TRUE(finished);
    EXPECT_EQ(Engine::FindObjectOfType<Gameplay::Board>(), finished.Get());
    EXPECT_EQ(BoardLevel(), last);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(started.empty()) << started.front();
    EXPECT_EQ(ui->CurrentScreen, UIScreen::LevelSelection);
    // Finishing the last level still raises the count, to one more than the pack holds; a reader
    // of it must not take it for a level that exists.
    EXPECT_EQ(Utils::Persistent::Game()->Data.LevelsUnlocked, last + 1);
    // The player lands on level selection, not on an empty screen.
    EXPECT_TRUE(Showing(UIScreen::LevelSelection));
    EXPECT_FALSE(ScreenOf(UIScreen::Gameplay)->activeSelf());
}

TEST_F(UIManagerGameTest, BackOnTheGameplayScreenLeadsToLevelSelectionAndTheBoardGoes) {
    Launch(3);
    ASSERT_EQ(BoardLevel(), 3);
    // The gameplay screen must be fully in before the key, so that what follows is a clean change
    // from one screen to the other.
    ASSERT_TRUE(Showing(UIScreen::Gameplay));
    Engine::Input::InjectBackKey();
    // A full second, well past the fade, because Showing() needs an alpha of exactly 1.
    Frames(FramesPerSecond);
    EXPECT_EQ(UI()->CurrentScreen, UIScreen::LevelSelection);
    EXPECT_TRUE(Showing(UIScreen::LevelSelection));
    EXPECT_FALSE(ScreenOf(UIScreen::Gameplay)->activeSelf());
    EXPECT_TRUE(UIManager::BackButtonPressed);
}

// A popup faded out under a newer one stays active and may be drawn above it: it must not take
// the taps meant for the one on top.
TEST_F(UIManagerGameTest, APopupFadedUnderANewerOneLeavesItsControlsToTheNewOne) {
    Launch(3);
    UIManager* ui = UI();
    // The lock note is built after the exit confirmation, so it is drawn above it.
    ui->ModeLockScreen("time");
    Frames(FramesFor(T) + 2);
    ui->StartCoroutine(ui->ShowPopupScreen(static_cast<int>(UIPopupScreen::Exit), 0.0f, T));
    // The lock note fades out first and the exit popup fades in after it, two fades of 15 frames
    // and four to spare.
    Frames(2 * FramesFor(T) + 4);
    // The case depends on this: if the faded note were switched off, it could not stand in the way
    // of the tap.
    ASSERT_TRUE(PopupOf(UIPopupScreen::ModeLockScreen)->activeSelf());
    ASSERT_FLOAT_EQ(Alpha(PopupOf(UIPopupScreen::Exit)), 1.0f);
    TapOn(UIPopupScreen::Exit, "No Button");
    Frames(FramesFor(0.2f) + 3);
    EXPECT_FALSE(PopupOf(UIPopupScreen::Exit)->activeSelf()) << "\"Keep playing\" reached the exit popup";
    // Closing the popup on top also switches off the faded one beneath it, so nothing invisible is
    // left behind.
    EXPECT_FALSE(PopupOf(UIPopupScreen::ModeLockScreen)->activeSelf());
    EXPECT_EQ(ui->ShownPopup(), std::nullopt);
}

// The confirmation popups' controls, tapped as a player taps them.
struct ConfirmControlCase {
    const char* name;
    UIPopupScreen popup;
    // The name of an object somewhere below the popup, as TapOn looks it up.
    const char* control;
    bool quits; // else it closes the popup
};

class UIManagerConfirmControlTest : public UIManagerGameTest,
                                    public ::testing::WithParamInterface<ConfirmControlCase> {};

// Uses real taps on the scene's own popups, so it also proves that each control is wired up and
// can be reached.
TEST_P(UIManagerConfirmControlTest, EachControlClosesThePopupOrLeavesTheGame) {
    const ConfirmControlCase& c = GetParam();
    Launch(3);
    // The request belongs to the whole application, so it is cleared before the tap and again at
    // the end, to keep it out of other cases.
    Engine::Application::ClearQuitRequest();
    UI()->StartCoroutine(UI()->ShowPopupScreen(static_cast<int>(c.popup), 0.0f, T));
    Frames(FramesFor(T) + 3);
    ASSERT_TRUE(PopupOf(c.popup)->activeSelf());
    TapOn(c.popup, c.control);
    Frames(FramesFor(0.2f) + 3);
    EXPECT_EQ(Engine::Application::IsQuitRequested(), c.quits);
    // Leaving the game does not close the popup, so both checks expect the same value: "Yes" quits
    // with the popup still up, the others close it and do not quit.
    EXPECT_EQ(PopupOf(c.popup)->activeSelf(), c.quits);
    Engine::Application::ClearQuitRequest();
}

INSTANTIATE_TEST_SUITE_P(
    Controls, UIManagerConfirmControlTest,
    ::testing::Values(ConfirmControlCase{"ExitYes", UIPopupScreen::Exit, "Yes Button", true},
                      ConfirmControlCase{"ExitNo", UIPopupScreen::Exit, "No Button", false},
                      ConfirmControlCase{"ExitClose", UIPopupScreen::Exit, "Close Button", false},
                      ConfirmControlCase{"LockOK", UIPopupScreen::ModeLockScreen, "OK Button", false},
                      ConfirmControlCase{"LockClose", UIPopupScreen::ModeLockScreen, "Close Button", false}),
    [](const auto& param) { return std::string(param.param.name); });

// Level selection and the main menu write the lock message into the popup by these names, each
// unique in the scene (the popup is inactive until shown: look among inactive objects too).
TEST_F(UIManagerGameTest, TheModeLockPopupCarriesItsTitleAndRichMessageUnderTheirNames) {
    Launch(3);
    for (const char* name : {"Mode Lock Text", "Mode Lock Title"}) {
        SCOPED_TRACE(name);
        std::vector<Engine::Text*> found;
        // The argument takes in inactive objects; without it the texts of a popup not yet shown
        // would be missed.
        for (Engine::Text* text : Engine::FindObjectsOfType<Engine::Text>(true))
            if (text->gameObject()->name() == name) found.push_back(text);
        // With two texts of one name, a writer that looks it up by name could fill the wrong one.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(FindBelow(PopupOf(UIPopupScreen::ModeLockScreen)->transform(), name),
                  found[0]->transform());
        EXPECT_TRUE(found[0]->richText());
        EXPECT_FALSE(found[0]->text().empty()) << "reads well before anyone writes it";
    }
}

// The quit confirmation of a played Time level, through its own controls.
TEST_F(UIManagerGameTest, TheQuitConfirmationHoldsTheClockAndItsTwoControlsStayOrLeave) {
    Launch(3);
    UIManager* ui = UI();
    // Set after the launch to stand for a timed level in play; without both values back would
    // leave at once and not ask.
    Gameplay::LevelManager::Mode = Gameplay::Mode::Time;
    UIManager::LevelNonDefaultState = true;
    Engine::Input::InjectBackKey();
    Frames(FramesFor(T) + 3);
    ASSERT_TRUE(PopupOf(UIPopupScreen::LevelQuitConfirmation)->activeSelf());
    EXPECT_TRUE(UIManager::StopTimer);
    TapOn(UIPopupScreen::LevelQuitConfirmation, "No Button");
    Frames(FramesFor(0.2f) + 3);
    EXPECT_FALSE(PopupOf(UIPopupScreen::LevelQuitConfirmation)->activeSelf());
    // "No" has to release the clock as well as close the popup, or the level would go on with its
    // time standing still.
    EXPECT_FALSE(UIManager::StopTimer);
    EXPECT_EQ(ui->CurrentScreen, UIScreen::Gameplay);

    // The second round relies on "No" having left the mode and the played state alone, so that
    // back asks again.
    Engine::Input::InjectBackKey();
    Frames(FramesFor(T) + 3);
    TapOn(UIPopupScreen::LevelQuitConfirmation, "Yes Button");
    Frames(FramesPerSecond);
    EXPECT_FALSE(PopupOf(UIPopupScreen::LevelQuitConfirmation)->activeSelf());
    EXPECT_EQ(ui->CurrentScreen, UIScreen::LevelSelection);
    EXPECT_TRUE(Showing(UIScreen::LevelSelection));
    EXPECT_FALSE(UIManager::StopTimer);
    // Leaving clears the played state, so that it does not carry over to the next level opened.
    EXPECT_FALSE(UIManager::LevelNonDefaultState);
}

TEST_F(UIManagerGameTest, TheRestartControlBuildsTheSameLevelAfresh) {
    Launch(3);
    // Tracks this very board and goes empty when it is destroyed, which is how a rebuilt level 3
    // is told from the old one.
    Engine::Ref<Gameplay::Board> before(Engine::FindObjectOfType<Gameplay::Board>());
    ASSERT_TRUE(before);
    int restarted = 0;
    Engine::Subscription s = UIManager::LevelRestarted.Subscribe([&] { ++restarted; });
    Engine::GameObject* restart = Engine::GameObject::Find("Restart Button");
    ASSERT_NE(restart, nullptr);
    // Tapped through the input path, so the test also covers the button's wiring in the scene.
    Tap(restart->GetComponent<Engine::RectTransform>()->screenRect().center());
    Frames(3 * FramesPerSecond);
    EXPECT_EQ(restarted, 1);
    EXPECT_FALSE(before) << "the old board was replaced";
    EXPECT_EQ(BoardLevel(), 3);
    EXPECT_TRUE(Showing(UIScreen::Gameplay));
}

TEST_F(UIManagerGameTest, APlayerWhoHasFinishedThePackGetsItsLastLevelFromTheMenusRelaxButton) {
    // This first launch only serves to read the size of the pack, which the record below is built
    // from.
    Launch(1);
    const int last = static_cast<int>(Engine::FindObjectOfType<Gameplay::LevelManager>()->Levels().size());
    Relaunch(11);
    // The state left by finishing the pack: with 10 levels the record says 11, and there is no
    // level 11 to open.
    Utils::Persistent::Game()->Data.LevelsUnlocked = last + 1;
    Frames(FramesPerSecond / 2);
    auto* ui = Engine::FindObjectOfType<UIManager>();
    ASSERT_EQ(ui->CurrentScreen, UIScreen::MainMenu) << "a later launch opens the menu";
    Engine::FindObjectOfType<UserInterface::MainMenu>()->OnClickRelaxModeButton();
    Frames(4 * FramesPerSecond);
    // The number past the end must lead to the last level, 10 in that example, and not to an empty
    // board.
    EXPECT_EQ(BoardLevel(), last);
}

} // namespace
