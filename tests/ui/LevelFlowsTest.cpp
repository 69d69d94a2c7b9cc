// What follows a level: the level-end popup of Time and Moves with its buttons, the mode-unlocked
// announcement, the review request, the fail popup's retry and skip, and the notes shown when a
// video is asked for before one has loaded. Played in the real game scene through taps.

#include "effects/LevelEndButtonsAnimation.h"
#include "effects/StarSystemView.h"
#include "gameplay/board/Board.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "services/GooglePlayReview.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "ui/LaunchLevel.h"
#include "ui/RVAdButton.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Varnet;
using Gameplay::Mode;
using UserInterface::UIManager;
using UserInterface::UIPopupScreen;
using UserInterface::UIScreen;

// Frames() takes a count of frames, so waits are written as multiples of this: Frames(4 * Second)
// steps 240 frames and Frames(Second / 3) steps 20.
constexpr int Second = 60;

// Searches depth first: a child is compared before its own descendants, and its whole subtree is
// searched before the next sibling. If two widgets share a name, the first in that order wins. The
// root itself is not compared, and null comes back when nothing matches.
Engine::Transform* FindDeep(Engine::Transform* root, const std::string& name) {
    for (int i = 0; i < root->childCount(); ++i) {
        Engine::Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == name) return child;
        if (Engine::Transform* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

// Reads x alone, which is enough for widgets that grow and shrink evenly. The tests below take 1
// as offered or arrived and 0 as collapsed or withdrawn, because the buttons and notes are hidden
// by scale and not by deactivating them.
float Scale(const Engine::GameObject* object) {
    return object->transform()->localScale().x;
}

// The usual order in a test is: choose the advert network, Launch, end the level with Complete or
// LoseMovesLevel, wait for the popup, then Tap and step frames. The lookups fetch the manager, the
// board and the popups anew on each call, so they hold no pointer that a rebuilt board could leave
// dangling.
class LevelFlowsTest : public Testing::GameSceneFixture {
public:
    // The advert network is set through static calls and would outlast the test that replaced it.
    // The reset comes last, so the base teardown still runs with the network the test chose.
    void TearDown() override {
        GameSceneFixture::TearDown();
        Engine::AdNetwork::ResetToDefault();
    }

    // Rewarded videos load at once and pay when shown, as `--ads instant`.
    static void InstantAdverts() {
        // Call this before Launch, as the tests do, so that the scene loads with the paying
        // network already in place.
        Engine::AdNetwork::Set(std::make_shared<Engine::LocalAdNetwork>(
            Engine::LocalAdBehaviour::For(Engine::AdsMode::Instant)));
    }
    // A null network stands for the state in which no video can be had. The loading-note, hint and
    // refused-retry tests depend on it.
    static void NoAdverts() { Engine::AdNetwork::Set(nullptr); }

    // The game opening on `index` (zero-based) of `mode`, as the command line's --mode/--level.
    void Launch(Mode mode, int index, std::function<void(Save::PlayerData&)> record = {}) {
        // The request has to be in place before the scene loads. `record` then edits the save
        // after loading and before the four seconds of frames, so that the game runs on the edited
        // values. A failed ASSERT in here returns from this helper alone, not from the test that
        // called it.
        UIManager::LaunchRequest = UserInterface::LaunchLevel{mode, index};
        ASSERT_NO_FATAL_FAILURE(LoadGame());
        if (record) record(Data());
        Frames(4 * Second);
        // `index` counts from zero and LevelID from one: Launch(Mode::Time, 1) must put level 2 on
        // the board.
        ASSERT_EQ(BoardLevel(), index + 1);
    }
    static Save::PlayerData& Data() { return Utils::Persistent::Game()->Data; }
    static UIManager* Ui() { return Engine::FindObjectOfType<UIManager>(); }
    // PopupScreens is indexed by the enum's value, so the order of the array and that of
    // UIPopupScreen have to stay in step.
    static Engine::GameObject* Popup(UIPopupScreen p) {
        return Ui()->PopupScreens[static_cast<std::size_t>(p)].Get();
    }
    // Up and faded in.
    static bool Showing(UIPopupScreen p) {
        // A popup that is still fading in or out does not count as showing, since its alpha must
        // pass 0.99. Tests that need a popup to be entirely gone check activeSelf() instead.
        const Engine::GameObject* popup = Popup(p);
        return popup != nullptr && popup->activeInHierarchy() && Engine::CanvasGroup::AlphaAt(popup) > 0.99f;
    }
    // Returns null for an unknown name, which Tap reports as a failure. The popup itself must
    // exist, because its transform is read without a check.
    static Engine::GameObject* Control(UIPopupScreen p, const std::string& name) {
        Engine::Transform* found = FindDeep(Popup(p)->transform(), name);
        return found != nullptr ? found->gameObject() : nullptr;
    }
    // An unassigned reference gives a text that no expectation uses, so the comparison fails with
    // a readable message and nothing null is dereferenced.
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) {
        return text ? text->text() : "<none>";
    }
    // Gives 0 when there is no board. Levels count from one, so 0 cannot be mistaken for a real
    // level.
    static int BoardLevel() {
        auto* board = Engine::FindObjectOfType<Gameplay::Board>();
        return board != nullptr ? board->LevelID : 0;
    }
    // Reports the current board's level as completed without playing it. The number is read from
    // the board, so the level must already be built when this is called.
    static void Complete() { Gameplay::LevelManager::Completed(BoardLevel()); }

    // A finger's tap on the middle of a widget, as a player's.
    void Tap(const Engine::GameObject* widget) {
        // The touch goes through screen coordinates and not straight to the button's handler, so a
        // widget that is covered, or a popup that does not take input, shows up as a failure.
        // Press and release fall in separate frames so that the input code sees both.
        ASSERT_NE(widget, nullptr);
        const Engine::Vector2 at = widget->GetComponent<Engine::RectTransform>()->screenRect().center();
        Engine::Input::InjectTouchDown(at);
        Frames(1);
        Engine::Input::InjectTouchUp(at);
        Frames(1);
    }
    void Tap(UIPopupScreen p, const std::string& name) { Tap(Control(p, name)); }

    // Frames until `p` is up, at most `seconds`; false if it never came.
    bool WaitFor(UIPopupScreen p, float seconds) {
        // Looks before each step and returns as soon as the popup is up, so a generous limit costs
        // nothing when it comes early. 3.0f allows 180 frames, and the last look follows the
        // 180th.
        for (int i = 0; i < static_cast<int>(seconds * Second); ++i) {
            if (Showing(p)) return true;
            Frames(1);
        }
        return Showing(p);
    }
    // The level-end popup up with its buttons sprung in.
    bool WaitForLevelEndButtons() {
        // Leaves early when the popup did not come, so the search for its buttons runs on a popup
        // that is known to exist. The popup gets 4 seconds and the buttons up to 12 more, since
        // the star sequence may run in between.
        if (!WaitFor(UIPopupScreen::LevelEnd, 4.0f)) return false;
        auto* springs =
            Control(UIPopupScreen::LevelEnd, "Buttons")->GetComponent<Effects::LevelEndButtonsAnimation>();
        // The star sequence comes first: the stars fly, and a gain shows the leaderboard for 3 s.
        for (int i = 0; i < 12 * Second && !springs->ButtonsIn(); ++i)
            Frames(1);
        return springs->ButtonsIn();
    }
    // Empties the move counter and leaves it to the mode to notice. The fail popup comes some
    // frames later, so callers follow this with WaitFor.
    void LoseMovesLevel() {
        auto* moves = Engine::FindObjectOfType<Gameplay::MovesMode>();
        ASSERT_NE(moves, nullptr);
        moves->MovesRemaining = 0;
    }
};

// --- the level-end popup -----------------------------------------------------------------------

TEST_F(LevelFlowsTest, ACompletedTimeLevelShowsItsPopupWithTheTextsAndItsNextButtonStartsTheNextLevel) {
    Launch(Mode::Time, 1);
    auto* manager = Engine::FindObjectOfType<Gameplay::LevelManager>();
    manager->MovesPlayed = 17;
    Complete();
    ASSERT_TRUE(WaitForLevelEndButtons());
    EXPECT_EQ(TextOf(Ui()->LevelNo), "LEVEL 2");
    EXPECT_EQ(TextOf(Ui()->MovesPlayed), "MOVES PLAYED 17");
    // This holds the zero-based index of the level that Next will build. After level 2 it is 2,
    // which is level 3, the number expected on the board further down.
    EXPECT_EQ(Ui()->ConstructLevelID, 2);
    // The row shows this play's stars.
    Frames(Second);
    EXPECT_EQ(Engine::FindObjectOfType<Effects::StarSystemView>()->StarsShown(),
              Gameplay::ChallengeModeTimerBar::StarsGained.Get());
    EXPECT_EQ(BoardLevel(), 2) << "the popup waits for the player";

    // The handler writes to `started` by reference, so the vector is declared before the
    // subscription and is destroyed after it. Subscribing this late keeps the launch of level 2
    // out of the list.
    std::vector<int> started;
    Engine::Subscription s =
        Gameplay::LevelManager::LevelStart.Subscribe([&](int n) { started.push_back(n); });
    // A second tap while the popup fades out starts nothing more.
    const Engine::GameObject* next = Control(UIPopupScreen::LevelEnd, "Next Button");
    Tap(next);
    Tap(next);
    Frames(4 * Second);
    // Comparing the whole list catches a wrong level as well as a second start caused by the
    // second tap.
    EXPECT_EQ(started, std::vector<int>{3});
    EXPECT_EQ(BoardLevel(), 3);
    EXPECT_FALSE(Popup(UIPopupScreen::LevelEnd)->activeSelf());
    EXPECT_EQ(Ui()->CurrentScreen, UIScreen::Gameplay);
}

TEST_F(LevelFlowsTest, ReplayFromTheLevelEndPopupBuildsTheCompletedLevelAgain) {
    Launch(Mode::Moves, 2);
    Complete();
    ASSERT_TRUE(WaitForLevelEndButtons());
    Tap(UIPopupScreen::LevelEnd, "Replay Button");
    Frames(4 * Second);
    EXPECT_EQ(BoardLevel(), 3);
    // After a replay the index points at the level just rebuilt: 2 stands for level 3. Had Next
    // been pressed, level 4 would be on the board.
    EXPECT_EQ(Ui()->ConstructLevelID, 2);
    EXPECT_FALSE(Popup(UIPopupScreen::LevelEnd)->activeSelf());
}

// From either popup the round levels button leads to the level list; leaving a lost level also
// clears its board, as quitting it does.
class LevelsButtonTest : public LevelFlowsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelsButtonTest, TheLevelsButtonLeadsToLevelSelection) {
    const bool lost = GetParam();
    Launch(Mode::Moves, 0);
    if (lost) {
        LoseMovesLevel();
    } else {
        Complete();
    }
    const UIPopupScreen popup = lost ? UIPopupScreen::LevelFail : UIPopupScreen::LevelEnd;
    // The two popups are ready at different moments. The level-end buttons start collapsed and
    // have to spring in before a tap can land, while the fail popup needs no more than to be faded
    // in.
    ASSERT_TRUE(lost ? WaitFor(popup, 3.0f) : WaitForLevelEndButtons());
    Frames(Second);
    Tap(popup, "Levels Button");
    Frames(Second);
    EXPECT_EQ(Ui()->CurrentScreen, UIScreen::LevelSelection);
    EXPECT_FALSE(Popup(popup)->activeSelf());
    // Only the lost case says anything about the board; after a completed level the test leaves
    // open whether it is still there.
    if (lost) {
        EXPECT_EQ(Engine::FindObjectOfType<Gameplay::Board>(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Popups, LevelsButtonTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Fail" : "LevelEnd"; });

TEST_F(LevelFlowsTest, NextAfterTheLastLevelOfAModeLeadsToLevelSelectionAndBuildsNothing) {
    int last = 0;
    Launch(Mode::Time, 0);
    // The size of the pack is known only once the scene has loaded, so the test opens on the first
    // level, reads the count and then moves to the last one.
    last = static_cast<int>(Engine::FindObjectOfType<Gameplay::LevelManager>()->Levels().size());
    // Replaying the last level with the whole mode done.
    Data().LevelsUnlockedChallenge = last + 1;
    // The level buttons take zero-based indices, so `last - 1` opens the level whose number is
    // `last`.
    Ui()->OnClickLevelButton(last - 1);
    Frames(4 * Second);
    ASSERT_EQ(BoardLevel(), last);
    Complete();
    ASSERT_TRUE(WaitForLevelEndButtons());
    // The subscription starts after the last level is on the board, so that level's own start is
    // not recorded and an empty list means that Next started nothing.
    std::vector<int> started;
    Engine::Subscription s =
        Gameplay::LevelManager::LevelStart.Subscribe([&](int n) { started.push_back(n); });
    Tap(UIPopupScreen::LevelEnd, "Next Button");
    Frames(2 * Second);
    EXPECT_EQ(Ui()->CurrentScreen, UIScreen::LevelSelection);
    EXPECT_TRUE(started.empty());
}

TEST_F(LevelFlowsTest, AWatchedThreeStarsVideoFillsTheStarRowAndTheButtonGoes) {
    InstantAdverts();
    Launch(Mode::Moves, 0);
    // Won on the last move: no more than one star.
    Engine::FindObjectOfType<Gameplay::MovesMode>()->MovesRemaining = 1;
    Complete();
    ASSERT_TRUE(WaitForLevelEndButtons());
    Frames(Second);
    auto* stars = Engine::FindObjectOfType<Effects::StarSystemView>();
    // This is a precondition: with three stars already earned the video would have nothing to add,
    // and the checks below would prove nothing.
    ASSERT_LT(stars->StarsShown(), 3);
    Engine::GameObject* video = Control(UIPopupScreen::LevelEnd, "Three Stars Button");
    ASSERT_FLOAT_EQ(Scale(video), 1.0f);
    Tap(video);
    Frames(2 * Second);
    EXPECT_EQ(stars->StarsShown(), 3);
    // The saved stars are indexed from zero, so entry 0 belongs to level 1. This shows that the
    // reward reached the save as well as the star row.
    EXPECT_EQ(Data().MovesModeStars[0], 3);
    EXPECT_FLOAT_EQ(Scale(video), 0.0f);
    // The extra stars fly to the chest bar and the leaderboard shows for 3 s; then the popup is
    // back, waiting for next.
    Frames(6 * Second);
    EXPECT_TRUE(Showing(UIPopupScreen::LevelEnd)) << "the popup stays for next";
}

TEST_F(LevelFlowsTest, ButtonsSpringInByThemselvesWhenNoChestSequenceWillCallThem) {
    Launch(Mode::Time, 0);
    Complete();
    ASSERT_TRUE(WaitFor(UIPopupScreen::LevelEnd, 4.0f));
    Engine::GameObject* buttons = Control(UIPopupScreen::LevelEnd, "Buttons");
    // This has to be read before any more frames are stepped. WaitFor returned as the fade-in
    // ended, so a scale of 0 here means that the buttons stayed collapsed through the fade.
    EXPECT_FLOAT_EQ(Scale(buttons->transform()->GetChild(0)->gameObject()), 0.0f) << "collapsed as it opens";
    ASSERT_TRUE(WaitForLevelEndButtons());
    for (int i = 0; i < buttons->transform()->childCount(); ++i)
        EXPECT_FLOAT_EQ(Scale(buttons->transform()->GetChild(i)->gameObject()), 1.0f) << i;
}

// --- the buttons' spring -----------------------------------------------------------------------

class LevelEndButtonsAnimationTest : public Testing::EngineFixture {
public:
    // The parent is inactive while the slots and the component are added, so the opening happens
    // when a test calls SetActive(true). That leaves room to set SequenceFollows first, and the
    // slots already exist by then.
    void SetUp() override {
        EngineFixture::SetUp();
        Buttons = Engine::GameObject::Create("Buttons");
        Buttons->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* slot = Engine::GameObject::Create("Slot " + std::to_string(i));
            slot->transform()->SetParent(Buttons->transform(), false);
        }
        Springs = Buttons->AddComponent<Effects::LevelEndButtonsAnimation>();
        Springs->ArrivedByThemselves = [this] { ++Arrived; };
    }
    float SlotScale(int i) const { return Buttons->transform()->GetChild(i)->localScale().x; }
    Engine::GameObject* Buttons = nullptr;
    Effects::LevelEndButtonsAnimation* Springs = nullptr;
    int Arrived = 0;
};

TEST_F(LevelEndButtonsAnimationTest, WithASequenceToComeTheButtonsWaitCollapsedUntilItCallsThem) {
    Springs->SequenceFollows = [] { return true; };
    Buttons->SetActive(true);
    Frames(3 * Second);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(SlotScale(i), 0.0f);
    // At 60 frames a second 0.6 seconds are 36 frames, so the 18 frames below reach the middle of
    // the first button's spring.
    Springs->PlayButtonsAnimation(0.6f);
    // One after the other: halfway through the first spring the last has not begun.
    Frames(18);
    EXPECT_GT(SlotScale(0), 0.5f);
    EXPECT_LT(SlotScale(2), SlotScale(0));
    // Out-back: the first overshoots before it settles.
    float peak = 0.0f;
    // The overshoot lasts a few frames and ends at 1, so the scale is sampled after each frame and
    // the highest value kept. Looking only at the end would miss it.
    for (int f = 0; f < Second; ++f) {
        Frames(1);
        peak = std::max(peak, SlotScale(0));
    }
    EXPECT_GT(peak, 1.02f);
    EXPECT_TRUE(Springs->ButtonsIn());
    EXPECT_EQ(Arrived, 0) << "only buttons that came by themselves report it";
}

TEST_F(LevelEndButtonsAnimationTest, AloneTheySpringInRunningOnRealTimeAndSayWhenTheyHaveArrived) {
    // With the time scale at zero, anything driven by scaled time stands still, so the buttons can
    // arrive only if their spring runs on unscaled time.
    Engine::Time::SetTimeScale(0.0f); // a paused level below the popup
    Buttons->SetActive(true);
    EXPECT_FLOAT_EQ(SlotScale(0), 0.0f);
    Frames(3 * Second);
    EXPECT_TRUE(Springs->ButtonsIn());
    EXPECT_EQ(Arrived, 1);
    // Opened again: collapsed again, and again they come.
    Buttons->SetActive(false);
    Buttons->SetActive(true);
    // Read with no frame in between: reopening must collapse the buttons at once, or they would be
    // seen at full size for a moment.
    EXPECT_FLOAT_EQ(SlotScale(1), 0.0f);
    Frames(3 * Second);
    EXPECT_TRUE(Springs->ButtonsIn());
    // The count goes from 1 to 2, so each opening reports its arrival once.
    EXPECT_EQ(Arrived, 2);
    // The time scale is set through a static call, so it is put back here. The checks above are
    // EXPECTs, which do not leave the test when they fail, so this line is still reached.
    Engine::Time::SetTimeScale(1.0f);
}

// --- the mode announcements --------------------------------------------------------------------

TEST_F(LevelFlowsTest, TheRelaxLevelThatMeetsTheTimeCriterionAnnouncesTimeModeOnceAndOnlyOnce) {
    const int criterion = static_cast<int>(Utils::Persistent::GameData()->TimeModeLevelLockCriteria);
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    // This test makes no launch request, so the game opens on the newest unlocked Relax level.
    // Setting the count to the criterion puts exactly that level on the board.
    Data().LevelsUnlocked = criterion;
    Frames(4 * Second);
    ASSERT_EQ(BoardLevel(), criterion);
    // Taken just before completing, so that saves made while loading do not count towards the
    // check below.
    const int saves = Utils::Persistent::Game()->SaveCount();
    Complete();
    ASSERT_TRUE(WaitFor(UIPopupScreen::ModeUnlockedScreen, 2.0f));
    EXPECT_EQ(TextOf(Ui()->Title), "Time Mode");
    EXPECT_EQ(TextOf(Ui()->LineDescription1), "You just unlocked Time Mode!");
    EXPECT_EQ(TextOf(Ui()->LineDescription2), "Do you want to play Time Mode levels?");
    EXPECT_TRUE(Data().TimeModeUnlocked);
    EXPECT_GT(Utils::Persistent::Game()->SaveCount(), saves) << "the unlock is saved at once";
    Frames(5 * Second);
    EXPECT_EQ(BoardLevel(), criterion) << "the next level waits for the answer";

    // "No": the next Relax level, as after any other.
    Tap(UIPopupScreen::ModeUnlockedScreen, "No Button");
    Frames(5 * Second);
    EXPECT_EQ(BoardLevel(), criterion + 1);
    EXPECT_EQ(Gameplay::LevelManager::Mode.Get(), Mode::Relax);

    // The same level played again announces nothing: the game goes on by itself.
    Ui()->OnClickLevelButton(criterion - 1);
    Frames(4 * Second);
    ASSERT_EQ(BoardLevel(), criterion);
    Complete();
    // Looks at each frame, because an announcement that came and went would be missed by one look
    // at the end. activeSelf() also catches a popup that has only begun to fade in, which Showing
    // would not.
    for (int i = 0; i < 5 * Second; ++i) {
        Frames(1);
        ASSERT_FALSE(Popup(UIPopupScreen::ModeUnlockedScreen)->activeSelf()) << "frame " << i;
    }
    // The game moved on to the next level, so the completion did take effect and the missing
    // announcement is not just a level that never ended.
    EXPECT_EQ(BoardLevel(), criterion + 1);
}

struct UnlockCase {
    const char* Name;
    Mode Playing;
    Mode Opens;
    const char* Line; // LineDescription1
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of UnlockCase. Without it a failure would print the parameter's raw bytes.
void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.Name;
}

class ModeUnlockTest : public LevelFlowsTest, public ::testing::WithParamInterface<UnlockCase> {};

// In Time the announcement comes after the level-end popup's buttons, as the star chest's
// sequence would end; "yes" starts the new mode's first level.
TEST_P(ModeUnlockTest, YesOnTheAnnouncementStartsTheFirstLevelOfTheNewMode) {
    const UnlockCase& c = GetParam();
    auto settings = Utils::Persistent::GameData();
    // The criterion belongs to the mode being played: finishing enough Relax levels opens Time,
    // and finishing enough Time levels opens Moves.
    const int criterion = static_cast<int>(c.Playing == Mode::Relax ? settings->TimeModeLevelLockCriteria
                                                                    : settings->MovesModeLevelLockCriteria);
    // The criterion is a level number and Launch takes an index. With a criterion of 10, index 9
    // puts level 10 on the board.
    Launch(c.Playing, criterion - 1);
    Complete();
    ASSERT_TRUE(WaitFor(UIPopupScreen::ModeUnlockedScreen, 6.0f));
    EXPECT_EQ(TextOf(Ui()->LineDescription1), c.Line);
    EXPECT_TRUE(c.Opens == Mode::Time ? Data().TimeModeUnlocked : Data().MovesModeUnlocked);
    Tap(UIPopupScreen::ModeUnlockedScreen, "Yes Button");
    Frames(5 * Second);
    EXPECT_EQ(Gameplay::LevelManager::Mode.Get(), c.Opens);
    EXPECT_EQ(Data().LastPlayedMode, c.Opens == Mode::Time ? "Time" : "Moves");
    EXPECT_EQ(BoardLevel(), 1);
    EXPECT_FALSE(Popup(UIPopupScreen::ModeUnlockedScreen)->activeSelf());
    EXPECT_FALSE(Popup(UIPopupScreen::LevelEnd)->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeUnlockTest,
    ::testing::Values(UnlockCase{"TimeAfterRelax", Mode::Relax, Mode::Time, "You just unlocked Time Mode!"},
                      UnlockCase{"MovesAfterTime", Mode::Time, Mode::Moves, "You just unlocked Moves Mode!"}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(LevelFlowsTest, ATimeLevelShortOfTheMovesCriterionAnnouncesNothing) {
    const int criterion = static_cast<int>(Utils::Persistent::GameData()->MovesModeLevelLockCriteria);
    // Starts the level just before the one that unlocks: with a criterion of 10, index 8 is level
    // 9.
    Launch(Mode::Time, criterion - 2);
    Complete();
    ASSERT_TRUE(WaitForLevelEndButtons());
    // In Time the announcement would follow the buttons, so the test goes on waiting after they
    // have arrived before it concludes that none comes.
    Frames(4 * Second);
    EXPECT_FALSE(Popup(UIPopupScreen::ModeUnlockedScreen)->activeSelf());
    EXPECT_FALSE(Data().MovesModeUnlocked);
}

// --- level failed --------------------------------------------------------------------------------

TEST_F(LevelFlowsTest, ALostMovesLevelShowsTheFailPopupAndRetryWithTheVideoPlaysOnWithTheExtraMoves) {
    InstantAdverts();
    Launch(Mode::Moves, 2);
    auto* moves = Engine::FindObjectOfType<Gameplay::MovesMode>();
    // Read before the loss, because the retry may raise the total and the check below needs the
    // level's original budget.
    const int budget = moves->MovesTotal;
    ASSERT_GT(budget, 0);
    LoseMovesLevel();
    ASSERT_TRUE(WaitFor(UIPopupScreen::LevelFail, 3.0f));
    EXPECT_EQ(TextOf(Ui()->RetryButtonText), "Extra Moves");
    EXPECT_EQ(Control(UIPopupScreen::LevelFail, "Title")->GetComponent<Engine::Text>()->text(),
              "Out of moves");
    Frames(Second);

    int retries = 0;
    Engine::Subscription s = Gameplay::LevelManager::LevelRetryMoves.Subscribe([&] { ++retries; });
    Tap(UIPopupScreen::LevelFail, "Retry Button");
    Frames(2 * Second);
    EXPECT_EQ(retries, 1);
    // Continuing after a loss: the settings' extra moves to spend, out of the level's budget.
    const int extra = Utils::Persistent::GameData()->ExtraMoves;
    EXPECT_EQ(moves->MovesRemaining, extra);
    // The total is raised only when the extra moves exceed it, so the remaining moves cannot be
    // more than the total. With 3 extra moves a budget of 8 stays 8, while a budget of 2 becomes
    // 3.
    EXPECT_EQ(moves->MovesTotal, std::max(budget, extra));
    EXPECT_EQ(moves->MovesGame, Gameplay::MovesGame::Start);
    EXPECT_FALSE(Popup(UIPopupScreen::LevelFail)->activeSelf());
    EXPECT_FALSE(UIManager::StopTimer.Get());
    EXPECT_EQ(BoardLevel(), 3) << "the same board plays on";
}

TEST_F(LevelFlowsTest, ALostTimeLevelSaysSoAndOffersExtraTime) {
    Launch(Mode::Time, 0);
    // Ends the countdown directly, so the test need not sit through the level's whole time.
    Engine::FindObjectOfType<Gameplay::ChallengeModeTimerBar>()->TimerOver();
    ASSERT_TRUE(WaitFor(UIPopupScreen::LevelFail, 4.0f));
    EXPECT_EQ(TextOf(Ui()->RetryButtonText), "Extra Time");
    EXPECT_EQ(Control(UIPopupScreen::LevelFail, "Title")->GetComponent<Engine::Text>()->text(),
              "Out of time");
}

TEST_F(LevelFlowsTest, RetryWithNoVideoLoadedDoesNothingAndTheFailPopupStays) {
    NoAdverts();
    Launch(Mode::Moves, 0);
    LoseMovesLevel();
    ASSERT_TRUE(WaitFor(UIPopupScreen::LevelFail, 3.0f));
    int retries = 0;
    Engine::Subscription s = UIManager::LevelRetry.Subscribe([&] { ++retries; });
    Tap(UIPopupScreen::LevelFail, "Retry Button");
    Frames(2 * Second);
    EXPECT_EQ(retries, 0);
    EXPECT_TRUE(Showing(UIPopupScreen::LevelFail));
}

struct SkipCase {
    const char* Name;
    Mode Played;
    // Kept apart from Index so that a case can fail an older level: 6 unlocked with index 1 means
    // that level 2 was replayed and lost.
    int Unlocked; // the mode's unlocked count before
    int Index;    // the failed level, zero-based
};

void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << c.Name;
}

class SkipTest : public LevelFlowsTest, public ::testing::WithParamInterface<SkipCase> {};

// The count grows by one whichever level was skipped, and the level after the failed one starts.
TEST_P(SkipTest, APaidSkipUnlocksOneMoreLevelSavesAndStartsTheLevelAfterTheFailedOne) {
    const SkipCase& c = GetParam();
    // Both branches of the conditional are fields of the save, so its result can be assigned to.
    // This sets the count of the mode being played before the game's first seconds run.
    Launch(c.Played, c.Index, [&c](Save::PlayerData& data) {
        (c.Played == Mode::Moves ? data.LevelsUnlockedMoves : data.LevelsUnlockedChallenge) = c.Unlocked;
    });
    // Raised by hand so that the last check means something: the flag can be false at the end only
    // if the skip lowered it.
    UIManager::StopTimer = true;
    const int saves = Utils::Persistent::Game()->SaveCount();
    // Calls what follows a watched video directly, so these cases need no advert network. The
    // route through the button and the video has its own test below.
    Ui()->SkipLevelRewardGained();
    Frames(4 * Second);
    EXPECT_EQ(c.Played == Mode::Moves ? Data().LevelsUnlockedMoves : Data().LevelsUnlockedChallenge,
              c.Unlocked + 1);
    EXPECT_GT(Utils::Persistent::Game()->SaveCount(), saves);
    // For TimeOlderLevelReplayed the count goes from 6 to 7, while index 1 means that level 2
    // failed and level 3 starts. The board follows the failed level and not the unlocked count.
    EXPECT_EQ(BoardLevel(), c.Index + 2);
    EXPECT_FALSE(UIManager::StopTimer.Get());
}

INSTANTIATE_TEST_SUITE_P(Modes, SkipTest,
                         ::testing::Values(SkipCase{"TimeNewest", Mode::Time, 3, 2},
                                           SkipCase{"TimeOlderLevelReplayed", Mode::Time, 6, 1},
                                           SkipCase{"MovesNewest", Mode::Moves, 1, 0}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(LevelFlowsTest, SkippingTheLastLevelOfThePackLeadsToLevelSelection) {
    Launch(Mode::Time, 0);
    const int last = static_cast<int>(Engine::FindObjectOfType<Gameplay::LevelManager>()->Levels().size());
    Ui()->OnClickLevelButton(last - 1);
    Frames(4 * Second);
    ASSERT_EQ(BoardLevel(), last);
    Ui()->SkipLevelRewardGained();
    Frames(2 * Second);
    EXPECT_EQ(Ui()->CurrentScreen, UIScreen::LevelSelection);
    EXPECT_EQ(BoardLevel(), last) << "nothing past the pack is built";
}

TEST_F(LevelFlowsTest, TheSkipButtonPlaysTheVideoAndTheNextLevelFollows) {
    InstantAdverts();
    Launch(Mode::Moves, 0);
    LoseMovesLevel();
    ASSERT_TRUE(WaitFor(UIPopupScreen::LevelFail, 3.0f));
    ASSERT_FLOAT_EQ(Scale(Ui()->SkipLevelRVButton.Get()), 1.0f) << "offered on the newest level";
    Tap(UIPopupScreen::LevelFail, "Skip Level Button");
    Frames(5 * Second);
    EXPECT_EQ(Data().LevelsUnlockedMoves, 2);
    EXPECT_EQ(BoardLevel(), 2);
    EXPECT_FALSE(Popup(UIPopupScreen::LevelFail)->activeSelf());
}

// A fail arriving while the level-end popup is still fading in: the later popup wins and takes taps.
// Its levels button answers at once (the restart waits for the buttons to arrive).
TEST_F(LevelFlowsTest, AFailArrivingWhileTheLevelEndPopupFadesInLeavesTheFailPopupUsable) {
    NoAdverts();
    Launch(Mode::Moves, 0);
    Complete();
    // Three frames are a twentieth of a second, which leaves the level-end popup in the middle of
    // its fade when the fail comes.
    Frames(3);
    // The level is already completed and will not fail by itself, so the manager's two fail steps
    // are called by hand in this order.
    Ui()->LevelFail();
    Ui()->SetLevelFailScreen(1);
    ASSERT_TRUE(WaitFor(UIPopupScreen::LevelFail, 3.0f));
    Frames(Second);
    // The level-end popup must have faded out again. A check on the fail popup alone would pass
    // with both of them drawn over each other.
    EXPECT_LT(Engine::CanvasGroup::AlphaAt(Popup(UIPopupScreen::LevelEnd)), 0.01f);
    Tap(UIPopupScreen::LevelFail, "Levels Button");
    Frames(4 * Second);
    EXPECT_FALSE(Popup(UIPopupScreen::LevelFail)->activeSelf());
    EXPECT_FALSE(Popup(UIPopupScreen::LevelEnd)->activeSelf());
    EXPECT_EQ(Ui()->CurrentScreen, UIScreen::LevelSelection) << "the levels button took the tap";
}

// --- the loading notes -----------------------------------------------------------------------------

struct NoteCase {
    const char* Name;
    bool Fail;          // on the fail popup, else the level-end popup
    const char* Button; // the video button pressed
};

void PrintTo(const NoteCase& c, std::ostream* os) {
    *os << c.Name;
}

class LoadingNoteTest : public LevelFlowsTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(LoadingNoteTest, AVideoAskedForBeforeOneHasLoadedRaisesTheNoteAndTheButtonComesBackAfterIt) {
    const NoteCase& c = GetParam();
    NoAdverts();
    Launch(Mode::Moves, 0);
    if (c.Fail) {
        LoseMovesLevel();
    } else {
        // Won on the last move: one star at most, so the video would still add some.
        Engine::FindObjectOfType<Gameplay::MovesMode>()->MovesRemaining = 1;
        Complete();
    }
    const UIPopupScreen popup = c.Fail ? UIPopupScreen::LevelFail : UIPopupScreen::LevelEnd;
    ASSERT_TRUE(c.Fail ? WaitFor(popup, 3.0f) : WaitForLevelEndButtons());
    Frames(Second);
    // Each popup has a note of its own, so the one checked must belong to the popup whose button
    // is pressed.
    Engine::GameObject* note = (c.Fail ? Ui()->LoadingAdTextLevelFail : Ui()->LoadingAdTextLevelEnd).Get();
    Engine::GameObject* button = Control(popup, c.Button);
    ASSERT_FLOAT_EQ(Scale(button), 1.0f) << "the video is offered";
    ASSERT_FLOAT_EQ(Scale(note), 0.0f);
    int rewarded = 0;
    Engine::Subscription s = UIManager::ShowRewarded.Subscribe([&] { ++rewarded; });
    Tap(button);
    // Tap has already stepped two frames, so this height is taken near the start of the rise. The
    // later reading needs only to be higher, whatever the distance.
    const float y = note->transform()->localPosition().y;
    Frames(Second / 3);
    EXPECT_GT(Scale(note), 0.9f);
    EXPECT_GT(note->transform()->localPosition().y, y) << "it rises";
    // The button is blocked while the note is up, so repeated taps cannot raise it again. A second
    // later the note has gone and the button must respond again.
    EXPECT_FALSE(button->GetComponent<Engine::Button>()->IsInteractable());
    Frames(Second);
    EXPECT_FLOAT_EQ(Scale(note), 0.0f);
    EXPECT_TRUE(button->GetComponent<Engine::Button>()->IsInteractable());
    // Asking for a video that is not there must not lead to a reward, and the popup must stay open
    // for another choice.
    EXPECT_EQ(rewarded, 0);
    EXPECT_TRUE(Showing(popup));
}

INSTANTIATE_TEST_SUITE_P(Buttons, LoadingNoteTest,
                         ::testing::Values(NoteCase{"ThreeStars", false, "Three Stars Button"},
                                           NoteCase{"SkipLevel", true, "Skip Level Button"}),
                         [](const auto& param) { return std::string(param.param.Name); });

// --- the hint button -----------------------------------------------------------------------------

// The level the last power-up bought shows no badge (its hint is free now); from the next level
// on the button offers a video, and a press with none loaded spends nothing.
TEST_F(LevelFlowsTest, AfterTheLastHintPowerUpTheHintButtonOffersAVideo) {
    NoAdverts();
    Launch(Mode::Relax, 0, [](Save::PlayerData& data) { data.PowerUpHint = 1; });
    Gameplay::PreviewHint* preview = Ui()->PreviewHint.Get();
    ASSERT_NE(preview, nullptr);
    ASSERT_FLOAT_EQ(Scale(preview->PowerBubbleHint.Get()), 1.0f);
    const int saves = Utils::Persistent::Game()->SaveCount();
    Ui()->OnClickShowHintButton();
    // Checked without stepping a frame: the hint is spent and saved within the press itself, so
    // closing the game straight afterwards would not give it back.
    EXPECT_EQ(Data().PowerUpHint, 0);
    EXPECT_GT(Utils::Persistent::Game()->SaveCount(), saves);
    // The counter's text is brought up to date even though the badge is scaled to 0 and cannot be
    // seen.
    EXPECT_EQ(preview->PowerBubbleHint->GetComponentInChildren<Engine::Text>(true)->text(), "0");
    EXPECT_FLOAT_EQ(Scale(preview->PowerBubbleHint.Get()), 0.0f);
    Ui()->OnClickHideHintButton();
    Frames(Second);

    Ui()->OnClickLevelButton(1);
    Frames(4 * Second);
    ASSERT_EQ(BoardLevel(), 2);
    EXPECT_FLOAT_EQ(Scale(preview->AdBubbleHint.Get()), 1.0f);
    EXPECT_FLOAT_EQ(Scale(preview->PowerBubbleHint.Get()), 0.0f);
    Ui()->OnClickShowHintButton();
    EXPECT_EQ(Data().PowerUpHint, 0) << "never below zero";
    // The list counts from zero, so entry 1 is level 2, the one on the board. With no power-up and
    // no video its hint stays locked.
    EXPECT_FALSE(Data().RelaxLevelsHintUnlocked[1]);
    // The note is gone again after a second or so, so it is looked for after 15 frames, while it
    // is still up.
    Frames(Second / 4);
    EXPECT_GT(Scale(Ui()->LoadingAdTextGameplay.Get()), 0.0f);
}

// --- level start --------------------------------------------------------------------------------

TEST_F(LevelFlowsTest, LeavingByBackSilencesTheStartSoundOnlyUntilTheNextLevelStarts) {
    Launch(Mode::Relax, 0);
    // Sets by hand the flag that leaving by the back button raises. The start of level 2 has to
    // clear it, or later levels would start in silence too.
    UIManager::BackButtonPressed = true;
    Ui()->OnClickLevelButton(1);
    Frames(4 * Second);
    ASSERT_EQ(BoardLevel(), 2);
    EXPECT_FALSE(UIManager::BackButtonPressed.Get());
}

// --- the review request ----------------------------------------------------------------------------

// A manager with stand-in popups and the review component, completing Time levels one by one.
class RateUsTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        // Made once for the whole test and before any manager, so it is there when each new run
        // starts up.
        Review = Engine::GameObject::Create("GooglePlayReview")->AddComponent<Services::GooglePlayReview>();
        // Only the two popups that these tests tell apart get an object; the other entries of the
        // array stay empty references.
        for (UIPopupScreen p : {UIPopupScreen::LevelEnd, UIPopupScreen::RateUs}) {
            Engine::GameObject* go = Engine::GameObject::Create("Popup");
            go->AddComponent<Engine::CanvasGroup>();
            go->SetActive(false);
            Popups[static_cast<std::size_t>(p)] = go;
        }
    }
    void TearDown() override {
        // The mode is static and NewRun leaves it at Time, so it is put back for whichever test
        // comes next.
        Gameplay::LevelManager::Mode = Mode::Relax;
        EngineFixture::TearDown();
    }
    // A new run of the manager: its start-up forgets that this run has asked.
    void NewRun() {
        // The old manager goes before its successor is made, so that two of them do not exist at
        // once. On the first run there is none to remove.
        if (Manager) Engine::Object::DestroyImmediate(Manager->gameObject());
        Manager = Engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        Manager->PopupScreens = Popups;
        // Start-up runs in these frames, so the mode and the ready flag are set after them. Set
        // any earlier, the mode would be overwritten.
        Frames(2);
        // Its start-up, finding no menu, chose Relax.
        Gameplay::LevelManager::Mode = Mode::Time;
        Review->ReviewFlowReady = true;
    }
    // Completes level `n`; true when the request came instead of the level-end popup.
    bool Asked(int n) {
        Manager->LevelComplete(n);
        Frames(30);
        const bool asked = Popups[static_cast<std::size_t>(UIPopupScreen::RateUs)]->activeSelf();
        const bool ended = Popups[static_cast<std::size_t>(UIPopupScreen::LevelEnd)]->activeSelf();
        // Exactly one of the two popups must be up. Both at once, or neither, fails here whatever
        // the caller expects.
        EXPECT_NE(asked, ended) << "level " << n << ": one or the other";
        // Closes whichever popup came, since one left active would be read as the answer for the
        // next level.
        Manager->StartCoroutine(Manager->HideScreens(0.0f));
        Frames(30);
        return asked;
    }
    Services::GooglePlayReview* Review = nullptr;
    UIManager* Manager = nullptr;
    // Held by the fixture and handed to each new manager, so the popups outlive the runs and have
    // to be hidden before the next one begins.
    std::array<Engine::Ref<Engine::GameObject>, UserInterface::UIPopupScreenCount> Popups;
};

struct RateCase {
    const char* Name;
    // 1 stands for the first launch, on which nothing is asked; the other cases use later
    // sessions.
    int Session;
    int Agreed; // "Player_Agreed_To_Review" before the run
    int Frequency;
    std::vector<int> Levels;
    std::vector<int> AskedAfter;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.Name;
}

class RateUsTableTest : public RateUsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateUsTableTest, TheRequestComesOnTheLevelsTheFrequencyPicksAtMostOncePerRun) {
    const RateCase& c = GetParam();
    // The stored values and the frequency are set before NewRun, so the manager finds them whether
    // it reads them at start-up or later.
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, c.Session);
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::PLAYER_AGREED_TO_REVIEW, c.Agreed);
    Utils::Persistent::GameData()->RateUsFrequency = c.Frequency;
    NewRun();
    std::vector<int> asked;
    // With a frequency of 5 and levels 4, 5, 6, 10 and 15, level 4 does not fit and 5 asks. Levels
    // 10 and 15 would fit as well, but this run has already asked, so the list is {5}.
    for (int n : c.Levels)
        if (Asked(n)) asked.push_back(n);
    EXPECT_EQ(asked, c.AskedAfter);
    // The settings object is shared with other tests, so the frequency is put back before leaving.
    Utils::Persistent::GameData()->RateUsFrequency = 10;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RateUsTableTest,
    ::testing::Values(RateCase{"EveryFifthLevelOncePerRun", 2, 0, 5, {4, 5, 6, 10, 15}, {5}},
                      RateCase{"NeverOnTheFirstLaunch", 1, 0, 5, {5, 10}, {}},
                      RateCase{"NeverOnceAccepted", 4, 1, 5, {5, 10}, {}},
                      RateCase{"FrequencyZeroNever", 2, 0, 0, {1, 5, 10}, {}},
                      RateCase{"FrequencyOneTheFirstLevel", 2, 0, 1, {3, 4}, {3}},
                      RateCase{"FrequencyMinusOneTheFirstLevel", 2, 0, -1, {7, 8}, {7}}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(RateUsTest, ARefusalIsAskedAgainNextRunAnAcceptanceNeverAndTheLevelEndPopupFollowsEither) {
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, 2);
    Utils::Persistent::GameData()->RateUsFrequency = 5;
    std::vector<int> granted;
    Engine::Subscription s = UIManager::ReviewConsentGranted.Subscribe([&](int n) { granted.push_back(n); });
    NewRun();
    // Called directly and not through Asked, which would hide the popup before it could be
    // answered.
    Manager->LevelComplete(5);
    Frames(30);
    ASSERT_TRUE(Popups[static_cast<std::size_t>(UIPopupScreen::RateUs)]->activeSelf());
    Manager->OnClickRateUsNo();
    Frames(60);
    EXPECT_TRUE(Popups[static_cast<std::size_t>(UIPopupScreen::LevelEnd)]->activeSelf())
        << "held back, now shown";
    // The default of -1 tells a stored refusal from a missing entry: 0 can come back only if it
    // was written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Save::PrefConsts::PLAYER_AGREED_TO_REVIEW, -1), 0);
    Manager->StartCoroutine(Manager->HideScreens(0.0f));
    Frames(30);

    NewRun();
    // Asked closes this popup without an answer, so nothing is accepted here and the third run can
    // ask once more at level 15.
    ASSERT_TRUE(Asked(10)) << "a refusal asks again in a later run";
    NewRun();
    Manager->LevelComplete(15);
    Frames(30);
    Manager->OnClickRateUsYes(15);
    Frames(60);
    EXPECT_EQ(granted, std::vector<int>{15});
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Save::PrefConsts::PLAYER_AGREED_TO_REVIEW, 0), 1);
    EXPECT_TRUE(Popups[static_cast<std::size_t>(UIPopupScreen::LevelEnd)]->activeSelf());
    Manager->StartCoroutine(Manager->HideScreens(0.0f));
    Frames(30);

    NewRun();
    // Level 20 fits the frequency of 5 and the run is new, so the stored acceptance is what holds
    // the request back.
    EXPECT_FALSE(Asked(20)) << "never again once accepted";
    Utils::Persistent::GameData()->RateUsFrequency = 10;
}

TEST_F(RateUsTest, WithTheReviewFlowNotReadyNothingIsAsked) {
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, 2);
    Utils::Persistent::GameData()->RateUsFrequency = 5;
    NewRun();
    // NewRun raises this flag, so it has to be lowered afterwards. Asked then also checks that the
    // level-end popup came in the request's place.
    Review->ReviewFlowReady = false;
    EXPECT_FALSE(Asked(5));
    Utils::Persistent::GameData()->RateUsFrequency = 10;
}

} // namespace
