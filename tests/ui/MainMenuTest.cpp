// The main menu in the real game scene: what a player sees on it from their second launch, the
// daily mission from progress to claim, its countdown across restarts and time-outs, the mode
// buttons with their locks and badges, and a damaged mission state in the save file.

#include "ui/MainMenu.h"
#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/resources/Files.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Local.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "save/RecordStream.h"
#include "support/GameSceneFixture.h"
#include "ui/DailyMissionTimer.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Varnet;
using UserInterface::MainMenu;
using UserInterface::UIManager;
using UserInterface::UIScreen;

// Frame counts turn into game time at this rate: 30 frames are half a second. The worked times
// below hold only while the runtime steps at 60 frames a second.
constexpr int FramesPerSecond = 60;

// A text that does not parse fails the test with the text in the message, yet the function still
// returns, handing back the default time.
Engine::DateTime At(const char* text) {
    Engine::DateTime t;
    EXPECT_TRUE(Engine::DateTime::TryParse(text, t)) << text;
    return t;
}

// Runs the whole game under a fixed clock that moves on with the frames. A test starts with
// LaunchToMenu, changes the live record through Data(), and calls Reopen so that the menu reads it
// again. Stored() looks at the file instead, which shows what would survive a quit. Table tests
// call StartAfresh after each case, so no record, log count or scene carries over into the next.
class MainMenuTest : public Testing::GameSceneFixture {
public:
    // The clock goes back to normal only after the base teardown, so the end of the run still sees
    // the test's own time. Without the reset the fixed time would leak into the next test.
    void TearDown() override {
        GameSceneFixture::TearDown();
        Engine::Clock::Reset();
    }

    // A player past their first launch: the next load opens the menu.
    void LaunchToMenu(const char* now) {
        // The clock has to be set before the load, because loading compares it with the stored
        // closing time to take the closed hours off the mission.
        Engine::Clock::SetFixed(At(now));
        Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, 1);
        // A fatal failure in a helper only leaves that helper. The wrapper makes this one stop
        // here, and callers wrap LaunchToMenu for the same reason.
        ASSERT_NO_FATAL_FAILURE(LoadGame());
        Frames(2);
    }
    // Quits, sets the clock, and starts the next run on the same save.
    void RelaunchAt(const char* now) {
        // Quitting comes before the clock is moved, so the closing time is stored in the old run's
        // time. The other way round, the gap between the runs would come out as zero.
        Rt->Quit();
        Engine::Clock::SetFixed(At(now));
        Relaunch(7);
        // The menu shows on the launch's second frame; one frame of it has run.
        Frames(3);
    }
    // Looked up on each call, so it finds the menu of the present run. A pointer kept from before
    // RelaunchAt or StartAfresh belongs to a run that has ended.
    static MainMenu* Menu() { return Engine::FindObjectOfType<MainMenu>(true); }
    // The live record, by reference: a write takes effect in the game at once, but neither the
    // menu's labels nor the save file need follow until something refreshes or saves them.
    static Save::PlayerData& Data() { return Utils::Persistent::Game()->Data; }
    static UIManager* Ui() { return Engine::FindObjectOfType<UIManager>(); }
    // A missing label gives a text that no expectation matches, so the test fails with a readable
    // message instead of crashing.
    static std::string TextOf(const Engine::Ref<Engine::Text>& t) { return t ? t->text() : "<none>"; }
    // The menu hides and shows its lock notes and badges by scale, 0 or 1. A missing object gives
    // -1, which can be mistaken for neither.
    static float Scale(const Engine::Ref<Engine::GameObject>& o) {
        return o ? o->transform()->localScale().x : -1;
    }
    // Has no null checks: the note must have a child called "Text" that carries a Text component.
    static std::string NoteText(const Engine::Ref<Engine::GameObject>& note) {
        return note->transform()->Find("Text")->gameObject()->GetComponent<Engine::Text>()->text();
    }
    // Gives 0 when no board has been built, which the mode-button table uses as its value for a
    // locked mode.
    static int BoardLevel() {
        auto* board = Engine::FindObjectOfType<Gameplay::Board>();
        return board != nullptr ? board->LevelID : 0;
    }
    // Goes through touch input and not the button's handler, so a button that is not interactable
    // stays quiet here as it would for a player. Press and release get a frame each, since the
    // game reads input once a frame.
    void Tap(const Engine::GameObject* widget) {
        // The point is taken once, before the press, so the release lands on the same spot even if
        // the widget moves or scales in between.
        const Engine::Vector2 at = widget->GetComponent<Engine::RectTransform>()->screenRect().center();
        Engine::Input::InjectTouchDown(at);
        Frames(1);
        Engine::Input::InjectTouchUp(at);
        Frames(1);
    }
    // Shows the menu again, as coming back to it does: everything is read afresh.
    void Reopen() {
        // Goes away to the gameplay screen first, so that the return is a real showing of the
        // menu. Two frames after each switch let its coroutine run before the next begins; the
        // four frames also count towards the tight time tolerances below.
        Ui()->StartCoroutine(Ui()->ShowScreen(static_cast<int>(UIScreen::Gameplay), 0.0f, 0.0f));
        Frames(2);
        Ui()->StartCoroutine(Ui()->ShowScreen(static_cast<int>(UIScreen::MainMenu), 0.0f, 0.0f));
        Frames(2);
    }
    // The record as the save file holds it now.
    static Save::PlayerData Stored() {
        Save::PlayerData stored;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failed load the caller gets the record as the loader left it.
        EXPECT_EQ(Save::Local::LoadGame(stored), Save::Local::LoadResult::Loaded);
        return stored;
    }
    // A save file with the given fields changed from a new record's.
    static void WriteSave(const nlohmann::json& changes) {
        // Starts from a complete new record, so fields that are not named stay valid. The changes
        // are laid over it as raw JSON, which lets a test store what the typed field could never
        // hold, such as the text "NaN" or 1e300 for a float.
        nlohmann::json record = Save::PlayerData().ToJson();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            record[it.key()] = it.value();
        // The bytes get the same wrapping as a real save, so the loader reaches the damaged field
        // instead of turning down the file as a whole.
        const std::vector<std::uint8_t> bytes = Save::RecordStream::Wrap(record.dump());
        ASSERT_TRUE(Engine::Files::WriteAtomic(
            Save::Local::SavePath(),
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    // Ends the run and forgets its save, for the next case of a table.
    void StartAfresh() {
        // The run is ended and destroyed before the data is reset, because quitting writes the
        // save: done later, it would bring the old record back for the next case. The new runtime
        // is made last, on a process already prepared.
        Rt->Quit();
        Rt.reset();
        Save::Local::ResetData();
        PrepareProcess(7);
        Rt = std::make_unique<Engine::Runtime>();
    }
    // Counts lines, not occurrences: a line that holds the fragment twice counts once.
    int LinesWith(const std::string& fragment) const {
        int n = 0;
        for (const std::string& line : Logs)
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(MainMenuTest, ANewPlayersSecondLaunchOpensTheMenuOnTheFirstMissionWithADayToGo) {
    // The session preference is left unset here, unlike in LaunchToMenu, so this load is a true
    // first launch.
    Engine::Clock::SetFixed(At("2026-03-10T10:00:00"));
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Frames(FramesPerSecond);
    ASSERT_EQ(Ui()->CurrentScreen, UIScreen::Gameplay) << "the first launch plays at once";
    // The same moment again: the clock reads earlier than the last save, so no time is lost.
    RelaunchAt("2026-03-10T10:00:00");
    EXPECT_EQ(Ui()->CurrentScreen, UIScreen::MainMenu);
    MainMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
    EXPECT_EQ(TextOf(menu->DailyMissionName), "Solve 6 levels");
    EXPECT_EQ(TextOf(menu->DailyMissionProgressText), "0/6");
    // A second of the first launch and two frames of this one have gone.
    EXPECT_EQ(TextOf(menu->MissionTimerText), "Time left = 23 h : 59 m : 58 s");
    EXPECT_EQ(TextOf(menu->TotalStarsCollected), "0");
    EXPECT_FLOAT_EQ(menu->SliderGO->maxValue(), 6.0f);
    EXPECT_FLOAT_EQ(menu->SliderGO->value(), 0.0f);
    EXPECT_FALSE(menu->SliderTapToClaim->interactable());
    EXPECT_EQ(NoteText(menu->TimeModeLockText), "Clear 4 Relax mode levels");
    EXPECT_EQ(NoteText(menu->MovesModeLockText), "Clear 10 Time mode levels");
    // While a mode is locked its note is at full size and its new-mode badge at zero.
    EXPECT_EQ(Scale(menu->TimeModeLockText), 1.0f);
    EXPECT_EQ(Scale(menu->PlayedTimeModeBubble), 0.0f);
}

TEST_F(MainMenuTest, TheSixthLevelUnlocksTheRewardAndClaimingItGivesAHintAndTheNextMission) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu("2026-03-10T10:00:00"));
    // One short of the target of six, so the single win below completes the mission.
    Data().MissionLevels = 5;
    // The button index counts from 0 and the board's level from 1, so button 0 must build level 1.
    Ui()->OnClickLevelButton(0);
    Frames(4 * FramesPerSecond);
    ASSERT_EQ(BoardLevel(), 1);
    // The win is reported straight to the level manager; nothing is solved on the board.
    Gameplay::LevelManager::Completed(1);
    Frames(FramesPerSecond);
    EXPECT_EQ(Data().MissionLevels, 6);

    // The counter alone does not change the menu. The completed mission is noticed when the menu
    // is shown again.
    Reopen();
    MainMenu* menu = Menu();
    EXPECT_EQ(TextOf(menu->DailyMissionName), "Reward Unlocked!");
    EXPECT_EQ(TextOf(menu->DailyMissionProgressText), "Tap here to claim");
    // Half a second, long enough for a countdown that was still running to write its text back.
    Frames(30);
    EXPECT_EQ(TextOf(menu->MissionTimerText), "") << "a completed mission's countdown is stopped";
    EXPECT_FLOAT_EQ(menu->SliderGO->value(), 1.0f);
    ASSERT_TRUE(menu->SliderTapToClaim->interactable());
    // Mission 0 means that a finished mission is waiting to be claimed; the real missions are 1 to
    // 8.
    EXPECT_EQ(Stored().MissionID, 0) << "the completion is saved at once";

    const int hints = Data().PowerUpHint;
    Tap(menu->SliderTapToClaim->gameObject());
    EXPECT_EQ(Data().PowerUpHint, hints + 1);
    EXPECT_EQ(Data().MissionID, 2);
    EXPECT_EQ(TextOf(menu->DailyMissionName), "Collect 15 stars");
    EXPECT_EQ(TextOf(menu->DailyMissionProgressText), "0/15");
    EXPECT_FALSE(menu->SliderTapToClaim->interactable());
    EXPECT_TRUE(Data().StartTimer);
    // A full day is 86400 seconds, and only a few frames have passed since the claim, so less than
    // one second may be missing.
    EXPECT_GT(Data().MissionTime, 86399.0f);
    const Engine::DateTime now = Engine::Clock::Now();
    // The start is kept as seconds since midnight. The clock moves on during the tap's frames, so
    // the two readings may fall on either side of a full second.
    EXPECT_NEAR(Data().MissionActivitationTime, now.Hour * 3600 + now.Minute * 60 + now.Second, 1);
    const Save::PlayerData stored = Stored();
    EXPECT_EQ(stored.PowerUpHint, hints + 1);
    EXPECT_EQ(stored.MissionID, 2);
    // A second tap finds nothing to claim.
    Tap(menu->SliderTapToClaim->gameObject());
    // Calling the handler directly goes past the disabled button, which shows that ClaimReward
    // itself refuses a second claim.
    menu->ClaimReward();
    EXPECT_EQ(Data().PowerUpHint, hints + 1);
    EXPECT_EQ(Data().MissionID, 2);
}

TEST_F(MainMenuTest, WhenTheDayRunsOutTheMissionIsLostOrCompletedByItsProgress) {
    struct Case {
        const char* Name;
        int Mission, Progress;
        int NowMission;
        const char* Shows;
    };
    // Mission 3 wants 10 levels: 9 lose it and bring mission 4, while 10 complete it and give 0,
    // the state that waits for a claim. Mission 8 wants 2 hints, so 1 loses it, and the cycle
    // wraps round to mission 1.
    const Case cases[] = {
        {"short of the target", 3, 9, 4, "Solve 5 levels in Moves mode"},
        {"the last of the cycle", 8, 1, 1, "Solve 6 levels"},
        {"the target reached", 3, 10, 0, "Reward Unlocked!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(LaunchToMenu("2026-03-10T10:00:00"));
        Data().MissionID = c.Mission;
        // Both counters get the progress, because mission 3 reads the levels and mission 8 the
        // power-ups.
        Data().MissionLevels = c.Progress;
        Data().MissionPowerups = c.Progress;
        // A tenth of a second is six frames, so the 30 frames below cover both the end of the
        // countdown and what follows it.
        Data().MissionTime = 0.1f;
        Frames(30);
        EXPECT_EQ(Data().MissionID, c.NowMission);
        EXPECT_EQ(TextOf(Menu()->DailyMissionName), c.Shows);
        EXPECT_EQ(Data().MissionLevels, 0);
        // The flag has to be cleared once the end is dealt with; left standing, it would end the
        // next mission too.
        EXPECT_FALSE(Engine::FindObjectOfType<UserInterface::DailyMissionTimer>()->TimeEnded);
        // Only a new mission starts a new day. A completed one has no countdown while it waits for
        // its claim.
        if (c.NowMission != 0) {
            EXPECT_TRUE(Data().StartTimer);
            EXPECT_GT(Data().MissionTime, 86399.0f) << "a fresh day";
            // The target differs from case to case, so only the zero in front of it is checked.
            EXPECT_EQ(TextOf(Menu()->DailyMissionProgressText).substr(0, 2), "0/");
        }
        ASSERT_NO_FATAL_FAILURE(StartAfresh());
    }
}

TEST_F(MainMenuTest, TheCountdownGoesOnAcrossRestartsAndTwoDaysAwayTheNextMissionIsUp) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu("2026-03-10T10:00:00"));
    // LaunchToMenu has already run two frames, so this makes 600, exactly ten seconds.
    Frames(10 * FramesPerSecond - 2);
    // Quitting stores the time of day with the timer, so the last seconds are not counted twice.
    RelaunchAt("2026-03-10T14:00:00");
    // This is still the value written by the quit at 10:00:10; the new run has not saved over it
    // in its first frames.
    EXPECT_EQ(Stored().GameClosingTime, 10 * 3600 + 10);
    // Ten seconds were played and 14390 passed from 10:00:10 to 14:00:00, which leaves 72000. Two
    // frames of the new run take it just below that, hence 19 h 59 m 59 s in the text.
    EXPECT_NEAR(Data().MissionTime, 86400.0f - 10.0f - (4 * 3600 - 10) - 2.0f / FramesPerSecond, 0.05f);
    EXPECT_EQ(TextOf(Menu()->MissionTimerText), "Time left = 19 h : 59 m : 59 s");
    EXPECT_EQ(TextOf(Menu()->DailyMissionName), "Solve 6 levels");

    // Two dates later the mission is over whatever its timer held. Mission 1 had no progress, so
    // it is lost and mission 2 starts at the time of opening, not at the old start time.
    RelaunchAt("2026-03-12T09:00:00");
    EXPECT_EQ(Data().MissionID, 2);
    EXPECT_EQ(TextOf(Menu()->DailyMissionName), "Collect 15 stars");
    EXPECT_EQ(Data().MissionActivitationTime, 9 * 3600);
    EXPECT_EQ(TextOf(Menu()->MissionTimerText), "Time left = 23 h : 59 m : 59 s");
}

TEST_F(MainMenuTest, TheTimerIsSavedWithTheTimeOfDayEveryThirtySeconds) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu("2026-03-10T10:00:00"));
    // With the two launch frames this is 29.03 seconds, just before the timed save. The two
    // seconds below carry the run past it.
    Frames(29 * FramesPerSecond);
    EXPECT_NE(Stored().GameClosingTime, 10 * 3600 + 30);
    Frames(2 * FramesPerSecond);
    const Save::PlayerData stored = Stored();
    // The stored time is that of the save at 30 seconds, not of this check at about 31.
    EXPECT_EQ(stored.GameClosingTime, 10 * 3600 + 30);
    // Only the day of the month is stored, without month or year.
    EXPECT_EQ(stored.GameClosingDate, 10);
    EXPECT_NEAR(stored.MissionTime, 86400.0f - 30.0f, 0.1f);
}

TEST_F(MainMenuTest, TheModesOpenByTheirCriteriaAndACriterionOfZeroReadsAsTheDefault) {
    struct Case {
        const char* Name;
        float TimeCriterion, MovesCriterion;
        int Relax, Time;
        bool TimeOpen, MovesOpen;
    };
    // The unlocked count includes the newest level, which is not yet won: 4 unlocked means 3
    // cleared. A criterion of 4 is therefore met at 5, and one of 10 at 11. With criteria of zero
    // the same limits must hold, so 4 and 10 stay locked.
    const Case cases[] = {
        {"a new player", 4, 10, 1, 1, false, false},
        {"one level short of Time", 4, 10, 4, 1, false, false},
        {"Time just open", 4, 10, 5, 1, true, false},
        {"Moves just open", 4, 10, 5, 11, true, true},
        {"criteria of zero", 0, 0, 4, 10, false, false},
        {"criteria of zero, passed", 0, 0, 5, 11, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(LaunchToMenu("2026-03-10T10:00:00"));
        // The criteria are changed after the load, so it is the showing of the menu in Reopen that
        // has to deal with a zero.
        Utils::Persistent::GameData()->TimeModeLevelLockCriteria = c.TimeCriterion;
        Utils::Persistent::GameData()->MovesModeLevelLockCriteria = c.MovesCriterion;
        Data().LevelsUnlocked = c.Relax;
        Data().LevelsUnlockedChallenge = c.Time;
        Reopen();
        MainMenu* menu = Menu();
        // The default is written back into the game data and not just used for the comparison.
        EXPECT_FLOAT_EQ(Utils::Persistent::GameData()->TimeModeLevelLockCriteria, 4.0f);
        EXPECT_FLOAT_EQ(Utils::Persistent::GameData()->MovesModeLevelLockCriteria, 10.0f);
        // Bare pointers into the current scene, good only until StartAfresh ends this case.
        struct Mode {
            Engine::Button* Button;
            Engine::Text* Label;
            Engine::GameObject* Note;
            bool Open;
            const char* Lock;
        };
        for (const Mode& m :
             {Mode{menu->ButtonTime.Get(), menu->TimeModeButtonText.Get(), menu->TimeModeLockText.Get(),
                   c.TimeOpen, "Clear 4 Relax mode levels"},
              Mode{menu->ButtonMoves.Get(), menu->MovesModeButtonText.Get(), menu->MovesModeLockText.Get(),
                   c.MovesOpen, "Clear 10 Time mode levels"}}) {
            SCOPED_TRACE(m.Lock);
            // The button's own image must carry the sprite of the matching icon child. Comparing
            // the two spares the test from naming a sprite.
            const auto* face = m.Button->gameObject()->GetComponent<Engine::Image>();
            const auto* state = m.Button->transform()->Find(m.Open ? "Icons/Unlocked" : "Icons/Locked");
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(face->sprite(), state->gameObject()->GetComponent<Engine::Image>()->sprite());
            EXPECT_EQ(m.Label->color(),
                      m.Open ? Engine::Color::White() : Engine::Color(0.85f, 0.85f, 0.85f, 1.0f));
            EXPECT_EQ(m.Note->transform()->localScale().x, m.Open ? 0.0f : 1.0f);
            // The text is checked only where the note can be seen; an open mode's note is scaled
            // to zero.
            if (!m.Open) {
                EXPECT_EQ(NoteText(m.Note), m.Lock);
            }
        }
        ASSERT_NO_FATAL_FAILURE(StartAfresh());
    }
}

TEST_F(MainMenuTest, TheModeButtonsStartTheNewestLevelOfAnOpenModeAndOnlyThat) {
    struct Case {
        const char* Name;
        int Button; // 0 Relax, 1 Time, 2 Moves
        int Relax, Time, Moves;
        Gameplay::Mode Mode;
        int Level; // 0: none built, the mode is locked
        const char* Stored;
    };
    // A locked mode must leave no trace: no board, no stored mode, and the menu still up. Relax
    // unlocked to 100000 is past the end of the pack and must open its last level, which the table
    // writes as -1.
    const Case cases[] = {
        {"Relax", 0, 7, 1, 1, Gameplay::Mode::Relax, 7, "Relax"},
        {"Time, open", 1, 7, 3, 1, Gameplay::Mode::Time, 3, "Time"},
        {"Time, locked", 1, 4, 1, 1, Gameplay::Mode::Relax, 0, ""},
        {"Moves, open", 2, 20, 12, 2, Gameplay::Mode::Moves, 2, "Moves"},
        {"Moves, locked", 2, 20, 10, 1, Gameplay::Mode::Relax, 0, ""},
        {"Relax past the end of the pack", 0, 100000, 1, 1, Gameplay::Mode::Relax, -1, "Relax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(LaunchToMenu("2026-03-10T10:00:00"));
        Data().LevelsUnlocked = c.Relax;
        Data().LevelsUnlockedChallenge = c.Time;
        Data().LevelsUnlockedMoves = c.Moves;
        Reopen();
        MainMenu* menu = Menu();
        const Engine::Button* buttons[] = {menu->ButtonRelax.Get(), menu->ButtonTime.Get(),
                                           menu->ButtonMoves.Get()};
        Tap(buttons[c.Button]->gameObject());
        Frames(4 * FramesPerSecond);
        // The mode is static, so Relax in the locked case that follows an open Time case also
        // shows that a new start puts it back.
        EXPECT_EQ(Gameplay::LevelManager::Mode, c.Mode);
        // The pack's size is read from the scene, so the case still holds when levels are added.
        const int last =
            static_cast<int>(Engine::FindObjectOfType<Gameplay::LevelManager>()->Levels().size());
        EXPECT_EQ(BoardLevel(), c.Level < 0 ? last : c.Level);
        EXPECT_EQ(Data().LastPlayedMode, c.Stored);
        EXPECT_EQ(Ui()->CurrentScreen, c.Level == 0 ? UIScreen::MainMenu : UIScreen::Gameplay);
        ASSERT_NO_FATAL_FAILURE(StartAfresh());
    }
}

TEST_F(MainMenuTest, ANewModeBadgeShowsUntilItsFirstLevelIsPlayed) {
    struct Case {
        const char* Name;
        bool Unlocked;
        int LevelsOfMode;
        bool Played;
        bool Shows;
    };
    // The badge needs all three: the mode unlocked, its newest level still the first, and that
    // level not yet played. Each of the last three cases breaks just one of them.
    const Case cases[] = {
        {"just unlocked", true, 1, false, true},
        {"still locked", false, 1, false, false},
        {"played once", true, 1, true, false},
        {"a level won", true, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(LaunchToMenu("2026-03-10T10:00:00"));
        // Both modes get the same values, so one row checks both badges.
        Data().TimeModeUnlocked = Data().MovesModeUnlocked = c.Unlocked;
        Data().LevelsUnlockedChallenge = Data().LevelsUnlockedMoves = c.LevelsOfMode;
        Data().PlayedTimeLevel = Data().PlayedMovesLevel = c.Played;
        Reopen();
        EXPECT_EQ(Scale(Menu()->PlayedTimeModeBubble), c.Shows ? 1.0f : 0.0f);
        EXPECT_EQ(Scale(Menu()->PlayedMovesModeBubble), c.Shows ? 1.0f : 0.0f);
        ASSERT_NO_FATAL_FAILURE(StartAfresh());
    }
}

TEST_F(MainMenuTest, TheTotalStarsCountTheWonTimeAndMovesLevels) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu("2026-03-10T10:00:00"));
    // Four unlocked means three won, so indexes 0 to 2 count and give 3 + 0 + 2. Two unlocked in
    // Moves counts index 0 alone, which adds 1 and makes 6.
    Data().LevelsUnlockedChallenge = 4;
    Data().ChallengeModeStars[0] = 3;
    Data().ChallengeModeStars[2] = 2;
    Data().ChallengeModeStars[3] = 3; // not yet won: the fourth level is the newest
    Data().LevelsUnlockedMoves = 2;
    Data().MovesModeStars[0] = 1;
    Reopen();
    EXPECT_EQ(TextOf(Menu()->TotalStarsCollected), "6");
}

TEST_F(MainMenuTest, ADamagedMissionInTheSaveIsLoggedOnceAndRepairedWithNothingLost) {
    struct Case {
        const char* Name;
        nlohmann::json Changes;
        const char* Line; // what the one log line says
        int Mission;
        float Time;
        const char* Mode;
    };
    // Each repair is narrow: a bad mission goes back to 1 and keeps its timer, a bad timer becomes
    // a full day and keeps its mission. 1e30 fits a float and is caught as a mission timer that is
    // too long, while 1e300 and the text "NaN" cannot be read into the field at all, so their log
    // line names the field.
    const Case cases[] = {
        {"mission 12", {{"MissionID", 12}}, "daily mission 12", 1, 5000.0f, "Time"},
        {"mission -3", {{"MissionID", -3}}, "daily mission -3", 1, 5000.0f, "Time"},
        {"a timer far past a day", {{"MissionTime", 1e30}}, "daily-mission timer", 3, 86400.0f, "Time"},
        {"a timer too big for its field", {{"MissionTime", 1e300}}, "MissionTime", 3, 86400.0f, "Time"},
        {"a timer that is not a number", {{"MissionTime", "NaN"}}, "MissionTime", 3, 86400.0f, "Time"},
        {"the mode Zen", {{"LastPlayedMode", "Zen"}}, "\"Zen\"", 3, 5000.0f, "Relax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A sound record with values unlike a new one's, so that a save thrown away as a whole
        // would show up in the levels and hints.
        nlohmann::json changes = {{"MissionID", 3},           {"MissionLevels", 4},  {"MissionTime", 5000.0},
                                  {"LastPlayedMode", "Time"}, {"LevelsUnlocked", 9}, {"PowerUpHint", 5}};
        for (auto it = c.Changes.begin(); it != c.Changes.end(); ++it)
            changes[it.key()] = it.value();
        // Saved a second ago on this very day, so the clock takes nothing worth counting.
        changes["GameClosingDate"] = 10;
        changes["GameClosingTime"] = 10 * 3600;
        ASSERT_NO_FATAL_FAILURE(WriteSave(changes));
        // Cleared just before the launch, so that only lines from loading and running this save
        // are counted.
        Logs.clear();
        ASSERT_NO_FATAL_FAILURE(LaunchToMenu("2026-03-10T10:00:00"));
        Frames(FramesPerSecond);
        // The second of frames and this second showing give a repair that did not last the chance
        // to log again.
        Reopen();
        EXPECT_EQ(LinesWith(c.Line), 1) << ::testing::PrintToString(Logs);
        EXPECT_EQ(Data().MissionID, c.Mission);
        // The launch, the second of play and Reopen make 66 frames, or 1.1 seconds off the timer,
        // just inside the tolerance.
        EXPECT_NEAR(Data().MissionTime, c.Time, 1.2f);
        EXPECT_EQ(Data().LastPlayedMode, c.Mode);
        EXPECT_EQ(Data().LevelsUnlocked, 9);
        EXPECT_EQ(Data().PowerUpHint, 5);
        EXPECT_EQ(TextOf(Menu()->DailyMissionName).empty(), false);
        // rfind with position 0 matches only at the very start, so this checks the prefix.
        EXPECT_EQ(TextOf(Menu()->MissionTimerText).rfind("Time left = ", 0), 0u);
        ASSERT_NO_FATAL_FAILURE(StartAfresh());
    }
}

} // namespace
