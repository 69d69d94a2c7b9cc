// The level-selection list in the real game scene: one button per level under its segment's
// banner, restyled for the mode shown; the tabs with their locks; the scroll to the next level;
// and the content problems it survives.

#include "ui/LevelSelection.h"
#include "gameplay/level/DifficultySegmentation.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/Mode.h"
#include "gameplay/modes/TimeLockSlider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "save/Game.h"
#include "save/Local.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "support/GameSceneFixture.h"
#include "ui/LevelButton.h"
#include "ui/UIManager.h"
#include "ui/UIPopupScreen.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Varnet;
using Gameplay::Mode;
using UserInterface::LevelButton;
using UserInterface::LevelSelection;
using UserInterface::UIManager;
using UserInterface::UIPopupScreen;
using UserInterface::UIScreen;
using State = LevelSelection::ButtonState;

// ---- the rules on their own ----

TEST(LevelSelectionRules, EachLevelIndexIsSortedUnderTheSegmentItsRunningTotalsGive) {
    // The shipped segments: 20, 30, 40, 45, 50, 50, 55, 55, 55 levels.
    const std::vector<int> totals{20, 50, 90, 135, 185, 235, 290, 345, 400};
    // The totals act as exclusive upper bounds for zero-based indices: 19 is below the first
    // total, 20, and stays in "Easy", while 20 is not and falls to the next total, 50, so
    // "Beginner". The pairs sit on both sides of such borders, where an off-by-one would show.
    struct Case {
        int index;
        const char* name; // null: past the table
    } cases[] = {{0, "Easy"},     {19, "Easy"},    {20, "Beginner"}, {49, "Beginner"}, {50, "Novice"},
                 {134, "Medium"}, {135, "Hard"},   {185, "Expert"},  {289, "Master"},  {290, "Legendary"},
                 {345, "Insane"}, {399, "Insane"}, {400, nullptr},   {4000, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The result is optional: an index at or past the last total has no segment. Reading it
        // with value_or below turns an unexpected gap into a plain mismatch that prints, instead
        // of an exception.
        const std::optional<std::string> name = LevelSelection::PlacementName(c.index, totals);
        if (c.name == nullptr)
            EXPECT_FALSE(name.has_value());
        else
            EXPECT_EQ(name.value_or("(none)"), c.name);
    }
    // With a segment short the names run out one total early: those levels are left alone.
    EXPECT_FALSE(LevelSelection::PlacementName(360, {20, 50, 90, 135, 185, 235, 290, 345}).has_value());
    // A tenth segment's levels lie past the ninth total.
    EXPECT_FALSE(
        LevelSelection::PlacementName(405, {20, 50, 90, 135, 185, 235, 290, 345, 400, 410}).has_value());
}

TEST(LevelSelectionRules, RunningTotalsAddTheSegmentsUp) {
    std::vector<std::shared_ptr<const DifficultySegmentation>> segments;
    // The segment with no levels repeats the total before it (20, 50, 50, 55). No index can then
    // fall under it, since nothing is both at least 50 and below 50.
    for (int n : {20, 30, 0, 5}) {
        auto s = std::make_shared<DifficultySegmentation>();
        s->NumberOfLevels = n;
        segments.push_back(s);
    }
    EXPECT_EQ(LevelSelection::RunningTotals(segments), (std::vector<int>{20, 50, 50, 55}));
}

TEST(LevelSelectionRules, AButtonLooksCompletedNextOrLockedByTheModesUnlockedCount) {
    // The unlocked count includes the level to be played next. With 3 unlocked, indices 0 and 1
    // are completed, 2 is next and 3 is locked. A star row belongs to completed levels in Time or
    // Moves; a stored value outside 0 to 3, such as 4 or -1, gives a visible row with no stars.
    struct Case {
        int index, unlocked;
        Mode mode;
        int stars;
        State state;
        int shown; // -1: the star row hidden
    } cases[] = {
        {0, 1, Mode::Relax, 0, State::Next, -1},      {1, 1, Mode::Relax, 0, State::Locked, -1},
        {0, 3, Mode::Relax, 3, State::Completed, -1}, {2, 3, Mode::Relax, 0, State::Next, -1},
        {0, 3, Mode::Time, 2, State::Completed, 2},   {1, 3, Mode::Moves, 3, State::Completed, 3},
        {1, 3, Mode::Time, 1, State::Completed, 1},   {1, 3, Mode::Time, 0, State::Completed, 0},
        {1, 3, Mode::Time, 4, State::Completed, 0},   {1, 3, Mode::Moves, -1, State::Completed, 0},
        {2, 3, Mode::Time, 3, State::Next, -1},       {3, 3, Mode::Time, 3, State::Locked, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " of " << c.unlocked);
        const LevelSelection::ButtonLook look = LevelSelection::LookOf(c.index, c.unlocked, c.mode, c.stars);
        EXPECT_EQ(look.State, c.state);
        EXPECT_EQ(look.Stars, c.shown);
    }
}

TEST(LevelSelectionRules, TheListScrollsToTheNextLevelOrOnceAllAreDoneToTheLast) {
    EXPECT_EQ(LevelSelection::SnapIndex(1, 400), 0);
    // The count is one-based and the result zero-based, so 37 unlocked levels lead to index 36. A
    // count of 401 means that level 400 is done too, and it has to be held at 399 or it would
    // point past the last button.
    EXPECT_EQ(LevelSelection::SnapIndex(37, 400), 36);
    EXPECT_EQ(LevelSelection::SnapIndex(400, 400), 399);
    EXPECT_EQ(LevelSelection::SnapIndex(401, 400), 399);
}

TEST(LevelSelectionRules, TheLockMessagesNameTheLevelAndTheModeToPlayInQuotes) {
    // The quotes around the mode's name lie inside the colour tag, so they are coloured with it.
    // The text is compared whole, markup included.
    EXPECT_EQ(LevelSelection::TimeModeLockText(4),
              "Complete level 4 in <color=yellow>\"Relax Mode\"</color> to unlock Time Mode!");
    EXPECT_EQ(LevelSelection::MovesModeLockText(10),
              "Complete level 10 in <color=yellow>\"Time Mode\"</color> to unlock Moves Mode!");
}

// ---- the screen in the game scene ----

class LevelSelectionTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // A fatal assertion returns just from the function it stands in. Without this wrapper a
        // failed load would go on to the lines below with no game behind them.
        ASSERT_NO_FATAL_FAILURE(LoadGame());
        Manager = Engine::FindObjectOfType<UIManager>();
        ASSERT_NE(Manager, nullptr);
        BuildLockPopup();
    }

    // Looked up at each call and not kept in a field, because some tests load the game several
    // times over.
    Save::PlayerData& Data() { return Utils::Persistent::Game()->Data; }

    // The scene's mode-lock popup, or a stand-in for it: a hidden root with the message text the
    // list writes into.
    void BuildLockPopup() {
        if (Engine::GameObject* real =
                Manager->PopupScreens[static_cast<std::size_t>(UIPopupScreen::ModeLockScreen)].Get()) {
            // The text is picked by object name, so renaming it in the scene fails the assertion
            // below. LockText is what the tests read the message back from.
            for (Engine::Text* text : real->GetComponentsInChildren<Engine::Text>(true))
                if (text->gameObject()->name() == "Mode Lock Text") LockText = text;
            ASSERT_NE(LockText, nullptr);
            return;
        }
        Engine::GameObject* popup = Engine::GameObject::Create("Mode Lock Stand-in");
        Engine::GameObject* text = Engine::GameObject::Create("Mode Lock Text");
        text->transform()->SetParent(popup->transform(), false);
        LockText = text->AddComponent<Engine::Text>();
        // The popup has to start hidden: the tests take its active flag as the sign that the list
        // opened it.
        popup->SetActive(false);
        Manager->PopupScreens[static_cast<std::size_t>(UIPopupScreen::ModeLockScreen)] = popup;
    }

    // Shows the screen as a navigation does, and lets its first frames and fade run.
    LevelSelection* Open() {
        // Progress and last played mode must be written to the save before this call, because
        // showing the screen picks the mode and styles the buttons from them. The result can be
        // null, so callers assert on it first.
        Frames(2);
        Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::LevelSelection), 0.0f, 0.25f));
        Frames(30);
        return Engine::FindObjectOfType<LevelSelection>();
    }

    LevelButton* ButtonOf(LevelSelection* s, int index) {
        // The index is zero-based, so level 1 is index 0. The checked access throws on a list that
        // is too short, where plain indexing would be undefined.
        return s->LevelButtons.at(static_cast<std::size_t>(index)).Get();
    }

    // A reference that is not set counts as inactive, and so does an object whose parent is
    // hidden.
    static bool Active(const Engine::Ref<Engine::GameObject>& o) { return o && o->activeInHierarchy(); }

    // The stars shown on a button: -1 when its row is hidden.
    static int StarsShown(LevelButton* b) {
        Engine::GameObject* row = b->StarRow();
        // A hidden row and a visible row without stars are different answers, -1 and 0: the first
        // belongs to levels not completed or to Relax, the second to a completed level with no
        // valid star count.
        if (row == nullptr || !row->activeSelf()) return -1;
        int n = 0;
        // Each slot stays in place and its first child is the star that is switched on or off, so
        // the count goes by that child. A slot without children would break this loop.
        for (Engine::Transform* slot : row->transform()->Children())
            if (slot->GetChild(0)->gameObject()->activeSelf()) ++n;
        return n;
    }

    // Takes a screen position. Press and release get a frame each so that the input code sees them
    // as separate events, and the release is handled before a following tap begins.
    void Tap(Engine::Vector2 at) {
        Engine::Input::InjectTouchDown(at);
        Frames(1);
        Engine::Input::InjectTouchUp(at);
        Frames(1);
    }

    // Both point into the loaded scene and do not own what they point to. A test that replaces the
    // runtime has to fetch them again before using them.
    UIManager* Manager = nullptr;
    Engine::Text* LockText = nullptr;
};

TEST_F(LevelSelectionTest, AFreshPlayerHasOnlyLevelOneOpenAndRingedUnderNineBanners) {
    LevelSelection* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->Built());
    ASSERT_EQ(s->LevelButtons.size(), 400u);
    EXPECT_EQ(s->NumberOfLevels, (std::vector<int>{20, 50, 90, 135, 185, 235, 290, 345, 400}));

    // Banner, grid, banner, grid ... in the segments' order, the banners in their asset colours.
    const std::vector<std::string>& names = LevelSelection::SegmentNames();
    const auto& rows = s->Content->transform()->Children();
    // Nine segments give a banner and a grid each, hence 18 rows; banner k is row 2k and its grid
    // row 2k + 1.
    ASSERT_EQ(rows.size(), 18u);
    for (std::size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(names[k]);
        Engine::GameObject* banner = rows[2 * k]->gameObject();
        EXPECT_EQ(banner->name(), "Banner-" + names[k]);
        EXPECT_EQ(banner->GetComponentInChildren<Engine::Text>()->text(), names[k]);
        EXPECT_EQ(rows[2 * k + 1]->gameObject()->name(), "Buttons-" + names[k]);
        // A grid's size is the difference between neighbouring totals, for example 50 - 20 = 30
        // for the second segment. The first has no total before it, so 0 is subtracted there.
        EXPECT_EQ(rows[2 * k + 1]->Children().size(),
                  static_cast<std::size_t>(s->NumberOfLevels[k] - (k == 0 ? 0 : s->NumberOfLevels[k - 1])));
    }
    Engine::Color easy;
    // The expected colour is parsed from its HTML form first; if that failed, the comparison below
    // would mean nothing, so it is asserted.
    ASSERT_TRUE(Engine::Color::TryParseHtml("#7FCBA8", easy));
    EXPECT_EQ(rows[0]->gameObject()->GetComponent<Engine::Image>()->color(), easy);

    LevelButton* first = ButtonOf(s, 0);
    EXPECT_EQ(first->gameObject()->name(), "Button: Level 1");
    EXPECT_EQ(first->LevelNo->text(), "1");
    const auto& pack = Gameplay::LevelManager::Current()->Levels();
    EXPECT_EQ(first->GridSize->text(),
              std::to_string(pack[0]->BoardWidth) + "x" + std::to_string(pack[0]->BoardHeight));
    EXPECT_TRUE(Active(first->InnerStroke));
    EXPECT_FALSE(Active(first->SpriteLock));
    EXPECT_TRUE(first->Button->enabled());
    EXPECT_EQ(first->Image->color(), LevelSelection::OpenGrey);
    EXPECT_EQ(first->LevelNo->color(), Engine::Color::White());
    // Fatal assertions stop at the first wrong level, so a general fault prints one failure and
    // not hundreds. The message gives the level as players count it, one above the index.
    for (int i = 1; i < 400; ++i) {
        LevelButton* b = ButtonOf(s, i);
        ASSERT_TRUE(Active(b->SpriteLock)) << "level " << i + 1;
        ASSERT_FALSE(Active(b->InnerStroke)) << "level " << i + 1;
        ASSERT_FALSE(b->Button->enabled()) << "level " << i + 1;
        ASSERT_FALSE(b->LevelNo->gameObject()->activeSelf()) << "level " << i + 1;
        ASSERT_EQ(StarsShown(b), -1) << "level " << i + 1;
    }
    // Board sizes come from the levels themselves.
    const auto& levels = Gameplay::LevelManager::Current()->Levels();
    EXPECT_EQ(ButtonOf(s, 399)->GridSize->text(),
              std::to_string(levels[399]->BoardWidth) + "x" + std::to_string(levels[399]->BoardHeight));
    // Index 250 lies between the totals 235 and 290, so the level's own difficulty agrees with the
    // segment it is listed under.
    EXPECT_EQ(levels[250]->Difficulty, "Master");
}

TEST_F(LevelSelectionTest, TimeStarsShowExactlyAndRelaxHidesEveryStarRow) {
    // Relax and Time get different counts, 9 and 5, so a list that read the wrong mode's progress
    // would ring the wrong button.
    Data().LevelsUnlocked = 9;
    Data().LevelsUnlockedChallenge = 5;
    Data().ChallengeModeStars[0] = 3;
    Data().ChallengeModeStars[1] = 2;
    Data().ChallengeModeStars[2] = 1;
    Data().ChallengeModeStars[3] = 7; // no star count: none shown
    // The saved mode name decides which mode the list opens in, so it has to be set before Open.
    Data().LastPlayedMode = "Time";
    LevelSelection* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Gameplay::LevelManager::Mode, Mode::Time);
    EXPECT_EQ(s->TextCurrentMode->text(), "Time Mode");
    // Five unlocked Time levels mean four completed: their rows show 3, 2, 1 and 0 stars, the 0
    // coming from the stored 7. Level 5 is next and level 6 locked, so both rows are hidden.
    const int expected[] = {3, 2, 1, 0, -1, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(StarsShown(ButtonOf(s, i)), expected[i]) << "level " << i + 1;
    EXPECT_EQ(ButtonOf(s, 1)->Image->color(), s->LevelBtnCol[1]);
    EXPECT_EQ(ButtonOf(s, 1)->LevelNo->color(), LevelSelection::CompletedNumber);
    EXPECT_TRUE(Active(ButtonOf(s, 4)->InnerStroke));
    EXPECT_TRUE(Active(ButtonOf(s, 5)->SpriteLock));
    // The total adds the stored values as they are, so the 7 counts in full although its own row
    // shows no star.
    EXPECT_EQ(s->TotalStarsCollected->text(), "13") << "3 + 2 + 1 + 7 of the four completed Time levels";

    // Switching tabs must restyle the buttons already built and also save the new mode. The stars
    // stay in the save, yet Relax hides the rows even of completed levels.
    s->ButtonRelax->Press();
    Frames(1);
    EXPECT_EQ(Gameplay::LevelManager::Mode, Mode::Relax);
    EXPECT_EQ(Data().LastPlayedMode, "Relax");
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(StarsShown(ButtonOf(s, i)), -1) << "level " << i + 1;
    EXPECT_TRUE(Active(ButtonOf(s, 8)->InnerStroke)) << "the Relax progress: level 9 is next";
    EXPECT_FALSE(Active(ButtonOf(s, 7)->SpriteLock));
}

TEST_F(LevelSelectionTest, ALockedTabOpensTheLockPopupWithItsLevelAndLeavesTheMode) {
    struct Case {
        const char* name;
        // These are unlocked counts, one more than the levels done. With 4 Relax levels unlocked,
        // level 4 is still to be played and Time stays shut; 5 means it is done and Time opens.
        // The Moves tab looks at the Time count in the same way, with 10 against 11.
        int relaxUnlocked, timeUnlocked;
        bool moves; // the Moves tab, else the Time tab
        // Tells whether the mode itself opens. The popup does the opposite: it appears when this
        // is false.
        bool opens;
        const char* text;
        Mode after;
    } cases[] = {
        {"Time before Relax level 4 is done", 4, 1, false, false,
         "Complete level 4 in <color=yellow>\"Relax Mode\"</color> to unlock Time Mode!", Mode::Relax},
        {"Time once Relax level 4 is done", 5, 1, false, true, "", Mode::Time},
        {"Moves before Time level 10 is done", 30, 10, true, false,
         "Complete level 10 in <color=yellow>\"Time Mode\"</color> to unlock Moves Mode!", Mode::Relax},
        {"Moves once Time level 10 is done", 30, 11, true, true, "", Mode::Moves},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old runtime is destroyed before a new one is made. Assigning straight over it would
        // build the second while the first was still alive.
        Rt.reset();
        PrepareProcess(7);
        Rt = std::make_unique<Engine::Runtime>();
        ASSERT_NO_FATAL_FAILURE(LoadGame());
        Manager = Engine::FindObjectOfType<UIManager>();
        // The popup and its text belonged to the previous runtime, so they are set up again for
        // the new scene.
        BuildLockPopup();
        // Read before the list is opened, so an open mode can be shown to have left the text
        // alone.
        const std::string untouched = LockText->text();
        Data().LevelsUnlocked = c.relaxUnlocked;
        Data().LevelsUnlockedChallenge = c.timeUnlocked;
        std::vector<std::string> asked;
        // The handler keeps a reference to the local vector, so the subscription must not outlive
        // this case; it is dropped by hand before the runtime quits.
        auto heard =
            LevelSelection::ModeButtonClicked.Subscribe([&](const std::string& m) { asked.push_back(m); });
        LevelSelection* s = Open();
        ASSERT_NE(s, nullptr);
        (c.moves ? s->ButtonMoves : s->ButtonTime)->Press();
        Frames(20);
        Engine::GameObject* popup =
            Manager->PopupScreens[static_cast<std::size_t>(UIPopupScreen::ModeLockScreen)].Get();
        EXPECT_EQ(popup->activeSelf(), !c.opens);
        // An open mode writes no lock message: the popup keeps what it had.
        EXPECT_EQ(LockText->text(), *c.text != '\0' ? std::string(c.text) : untouched);
        EXPECT_EQ(Gameplay::LevelManager::Mode, c.after);
        // The event is raised for a locked tab and carries the mode in lower case; pressing an
        // open tab must raise nothing.
        EXPECT_EQ(asked, c.opens ? std::vector<std::string>{}
                                 : std::vector<std::string>{c.moves ? "moves" : "time"});
        if (!c.opens) {
            EXPECT_EQ(s->LockProgressCaption->text(), c.moves ? "Moves Mode" : "Time Mode");
            // The caption counts finished levels, one fewer than the unlocked count: 4 unlocked in
            // Relax gives "3 / 4", and 10 in Time gives "9 / 10".
            const std::string count = s->LockSlider->Text->GetComponent<Engine::Text>()->text();
            EXPECT_EQ(count, c.moves ? "9 / 10" : "3 / 4");
        }
        heard.Reset();
        Rt->Quit();
        Rt.reset();
        // The save is reset after its runtime has gone, so the progress set here does not carry
        // over into the next case.
        Save::Local::ResetData();
    }
}

TEST_F(LevelSelectionTest, OpeningScrollsTheNextLevelNearTheTopAndAFinishedModeToItsLastLevel) {
    struct Case {
        // The target is the unlocked count less one, held at the last index: 137 gives 136, while
        // 400 and 401 both give 399.
        int unlocked, target;
    } cases[] = {{1, 0}, {137, 136}, {400, 399}, {401, 399}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        Rt.reset();
        PrepareProcess(7);
        Rt = std::make_unique<Engine::Runtime>();
        ASSERT_NO_FATAL_FAILURE(LoadGame());
        Manager = Engine::FindObjectOfType<UIManager>();
        Data().LevelsUnlocked = c.unlocked;
        Frames(2);
        Manager->StartCoroutine(Manager->ShowScreen(static_cast<int>(UIScreen::LevelSelection), 0.0f, 0.25f));
        // Open is not used here because it runs 30 frames, and the position has to be measured
        // before the list has had time to settle.
        Frames(2);
        auto* s = Engine::FindObjectOfType<LevelSelection>();
        ASSERT_NE(s, nullptr);
        // Measured right after the snap: past the end of the list the edge springs it back later.
        s->SnapToLevelButton();
        auto* view = s->LSScrollRect->viewport();
        auto* button = ButtonOf(s, c.target)->GetComponent<Engine::RectTransform>();
        // Button and viewport have their own local spaces, so the button's origin goes through
        // canvas space into the viewport's. Its distance below the top edge should be the button's
        // height plus 60: a button 100 high would have its origin 160 down.
        const float y = view->CanvasToLocal(button->LocalToCanvas({0, 0})).y;
        EXPECT_NEAR(view->rect().yMax() - y, button->rect().height + 60.0f, 1.0f);
        Frames(60);
        // Settled, the target is on the screen either way.
        const Engine::Rect seen = view->screenRect();
        EXPECT_TRUE(seen.Contains(button->screenRect().center())) << "level " << c.target + 1 << " in view";
        Rt->Quit();
        Rt.reset();
        Save::Local::ResetData();
    }
}

TEST_F(LevelSelectionTest, ATapOnALockedLevelDoesNothingAndADoubleTapStartsTheOpenOneOnce) {
    // Three unlocked levels make index 2 the open, next level and index 3 the first locked one.
    Data().LevelsUnlocked = 3;
    LevelSelection* s = Open();
    ASSERT_NE(s, nullptr);
    std::vector<int> started;
    auto heard = Gameplay::LevelManager::LevelStart.Subscribe([&](int level) { started.push_back(level); });

    Tap(ButtonOf(s, 3)->GetComponent<Engine::RectTransform>()->screenRect().center());
    // The wait gives a wrongly accepted tap time to start a level, so the empty list below is not
    // just a check made too early.
    Frames(120);
    EXPECT_TRUE(started.empty()) << "level 4 is locked";
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::LevelSelection);

    // The position is taken once, before the first tap, so the second lands on the same spot even
    // if the screen has begun to change.
    const Engine::Vector2 at = ButtonOf(s, 2)->GetComponent<Engine::RectTransform>()->screenRect().center();
    Tap(at);
    Tap(at);
    Frames(240);
    // The event carries the level number counted from one, so index 2 is reported as 3. A second
    // entry would mean that the second tap had started the level again.
    EXPECT_EQ(started, std::vector<int>{3});
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::Gameplay);
    heard.Reset();
}

TEST_F(LevelSelectionTest, BackFromALevelLeadsToTheListAndItsBackControlToo) {
    Frames(240); // the first launch plays level 1
    ASSERT_EQ(Manager->CurrentScreen, UIScreen::Gameplay);
    Engine::Input::InjectBackKey();
    Frames(30);
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::LevelSelection);
    auto* s = Engine::FindObjectOfType<LevelSelection>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->gameObject()->activeInHierarchy());
    // The list is reached here by the back key and not through Open, and it must still have been
    // built in full.
    EXPECT_EQ(s->LevelButtons.size(), 400u);
}

TEST_F(LevelSelectionTest, AnUnknownLastPlayedModeIsLoggedOnceAndRepairedToRelax) {
    Data().LastPlayedMode = "Zen";
    // A value unlike a new player's, so that a repair which reset the whole save would be noticed.
    Data().LevelsUnlockedChallenge = 7;
    LevelSelection* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Gameplay::LevelManager::Mode, Mode::Relax);
    EXPECT_EQ(Data().LastPlayedMode, "Relax");
    EXPECT_EQ(Data().LevelsUnlockedChallenge, 7) << "nothing else is touched";
    // The bad name is searched for with its quotes. Exactly one line may hold it, though the
    // screen has run for many frames by now.
    int lines = 0;
    for (const std::string& l : Logs)
        if (l.find("'Zen'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(LevelSelectionTest, SegmentsMissingExtraOrBadlyColouredLoseNoLevel) {
    struct Case {
        const char* name;
        // Edits the loaded segment list in place, before the level list is built from it.
        std::function<void(std::vector<std::shared_ptr<const DifficultySegmentation>>&)> change;
        const char* logged;
        // Rows count banners and grids together. Without the third segment, of 40 levels, the
        // totals end at 360, short of 400; eight pairs make 16 rows, and one more keeps the
        // remaining levels. Ten segments make ten pairs, and a bad colour changes no row.
        std::size_t rows;
    } cases[] = {
        {"a segment missing", [](auto& segments) { segments.erase(segments.begin() + 2); },
         "8 difficulty segments", 17},
        {"a tenth segment",
         [](auto& segments) {
             auto extra = std::make_shared<DifficultySegmentation>();
             extra->ID = 10;
             extra->Difficulty = "Bonus";
             // These ten levels raise the total to 410, but the game still has 400, so the extra
             // segment gets its rows and no further buttons.
             extra->NumberOfLevels = 10;
             extra->BannerColor = "#FFFFFF";
             segments.push_back(extra);
         },
         "10 difficulty segments", 20},
        {"a banner colour that does not parse",
         [](auto& segments) {
             // The segments are held as pointers to const, so the changed one is a copy that takes
             // the original's place in the list.
             auto odd = std::make_shared<DifficultySegmentation>(*segments[0]);
             odd->BannerColor = "sea green";
             segments[0] = odd;
         },
         "'sea green'", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rt.reset();
        PrepareProcess(7);
        Rt = std::make_unique<Engine::Runtime>();
        // Cleared before loading, so the count further down covers this case alone, including what
        // is logged during the load.
        Logs.clear();
        ASSERT_NO_FATAL_FAILURE(LoadGame());
        Manager = Engine::FindObjectOfType<UIManager>();
        c.change(Gameplay::LevelManager::Current()->DifficultySegments);
        Data().LevelsUnlocked = 60;
        LevelSelection* s = Open();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->LevelButtons.size(), 400u);
        // Every button sits in a grid of the list, numbered in order.
        std::size_t placed = 0;
        // Finding the prefix at position 0 means the name starts with it, so banners add nothing
        // and just the grids' children are counted.
        for (Engine::Transform* row : s->Content->transform()->Children())
            placed += row->gameObject()->name().rfind("Buttons-", 0) == 0 ? row->Children().size() : 0;
        EXPECT_EQ(placed, 400u);
        EXPECT_EQ(s->Content->transform()->Children().size(), c.rows);
        for (int i : {0, 55, 399})
            EXPECT_EQ(ButtonOf(s, i)->LevelNo->text(), std::to_string(i + 1));
        int lines = 0;
        for (const std::string& l : Logs)
            if (l.find(c.logged) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
        // The list still works: the next level is open and ringed.
        EXPECT_TRUE(Active(ButtonOf(s, 59)->InnerStroke));
        Rt->Quit();
        Rt.reset();
        Save::Local::ResetData();
    }
}

} // namespace
