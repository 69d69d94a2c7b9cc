/*
 * Runs the countdown of a timed level from deal to timeout and checks how it starts, holds,
 * resumes and ends, and how the star markers follow it. Tests change settings first, then load a
 * mode, deal pieces and raise the first pick, because the total is pieces times seconds a piece
 * and counting waits for that pick. After that, stepped frames move the clock, and results are
 * read from the timer, its slider, static clock and star fields and a log of timeouts.
 */
#include "gameplay/modes/ChallengeModeTimerBar.h"

#include "gameplay/ModeBarsScene.h"
#include "gameplay/hints/AdRewards.h"
#include "gameplay/level/ScreenEvents.h"

#include <gtest/gtest.h>

#include <limits>

using Varnet::Gameplay::AdRewards;
using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::PreviewHint;
using Varnet::Gameplay::ScreenEvents;
using Varnet::Gameplay::Timer;

namespace {

// Seconds in steps a float holds exactly, so a threshold is met exactly and not by rounding.
constexpr double Step = 0.25;

class ChallengeModeTimerBarTest : public Testing::ModeBarsScene {
public:
    // A level of `pieces` at one second a piece, its countdown started by the first pick.
    void Start(int pieces, const std::function<void()>& extra = {}) {
        // The total in seconds then equals the piece count, so with ten pieces each second gone is
        // 10 % of the bar.
        Settings().ChallengeTimerValue = 1.0f;
        Load(Mode::Time, extra);
        Deal(pieces);
        FirstPick();
    }
    void Seconds(double seconds) {
        // Each pass is one frame of 0.25 s, so Seconds(6.0) runs 24 frames. Pass multiples of
        // 0.25: 0.3 would run two steps, or half a second.
        for (double t = 0; t < seconds; t += Step)
            Rt->Step(Step);
    }
    bool Dimmed(const Engine::Ref<Engine::Transform>& star) const {
        return StarColor(star) == ChallengeModeTimerBar::DimColor;
    }
};

} // namespace

TEST_F(ChallengeModeTimerBarTest, TwelvePiecesAtFiveSecondsHoldAMinute) {
    Settings().ChallengeTimerValue = 5.0f;
    Load(Mode::Time);
    Deal(12);
    EXPECT_EQ(Timer->TotalTime, 60.0f);
    EXPECT_EQ(Timer->TimeLeft(), 60.0f);
    EXPECT_EQ(SliderOf("TimerBar")->maxValue(), 60.0f);
    EXPECT_EQ(SliderOf("TimerBar")->value(), 60.0f);
}

TEST_F(ChallengeModeTimerBarTest, NoTimePassesBeforeTheFirstPick) {
    Load(Mode::Time);
    Deal(10);
    Frames(600);
    // Before :: the compiler considers only types and namespaces, so Timer:: names the type from
    // the using line, while Timer-> is the fixture's member.
    EXPECT_EQ(ChallengeModeTimerBar::Timer, Timer::StopTimer);
    EXPECT_EQ(Timer->TimeLeft(), Timer->TotalTime);
    FirstPick();
    EXPECT_EQ(ChallengeModeTimerBar::Timer, Timer::StartTimer);
    Frames(60);
    EXPECT_NEAR(Timer->TimeLeft(), Timer->TotalTime - 1.0f, 1e-3f);
    EXPECT_NEAR(SliderOf("TimerBar")->value(), Timer->TimeLeft(), 1e-6f);
}

TEST_F(ChallengeModeTimerBarTest, OnlyTheFirstPickOfATimeLevelStartsTheClock) {
    Load(Mode::Relax);
    Deal(10);
    FirstPick();
    EXPECT_EQ(ChallengeModeTimerBar::Timer, Timer::StopTimer) << "not in Relax";

    Load(Mode::Time);
    Deal(10);
    // With the count above zero the next pick is not the first, so the clock stays stopped until
    // LevelStart clears the count.
    Selector->PieceSelected = 3; // picks already made on this level
    FirstPick();
    EXPECT_EQ(ChallengeModeTimerBar::Timer, Timer::StopTimer);
    LevelManager::LevelStart.Raise(Level); // a new level counts its picks afresh
    FirstPick();
    EXPECT_EQ(ChallengeModeTimerBar::Timer, Timer::StartTimer);
}

TEST_F(ChallengeModeTimerBarTest, TheMarkersDimAsTheClockPassesThem) {
    Start(10);
    // Ten seconds minus six leaves 4.0, and the three-star band includes its lower edge. One more
    // step leaves 3.75 s, or 37.5 %, which falls below it.
    Seconds(6.0); // exactly 40 % left
    EXPECT_EQ(ChallengeModeTimerBar::StarsGained, 3);
    EXPECT_FALSE(Dimmed(Timer->Star3));
    Seconds(0.25);
    EXPECT_EQ(ChallengeModeTimerBar::StarsGained, 2);
    EXPECT_TRUE(Dimmed(Timer->Star3));
    EXPECT_FALSE(Dimmed(Timer->Star2));
    Seconds(2.0); // 17.5 %
    EXPECT_EQ(ChallengeModeTimerBar::StarsGained, 1);
    EXPECT_TRUE(Dimmed(Timer->Star2));
    EXPECT_FALSE(Dimmed(Timer->Star1));
    Seconds(1.75); // zero
    EXPECT_EQ(ChallengeModeTimerBar::StarsGained, 0);
    EXPECT_TRUE(Dimmed(Timer->Star1));
}

TEST_F(ChallengeModeTimerBarTest, ExtraTimeBrightensEveryStarOnlyInTheThreeStarBand) {
    Settings().ExtraTime = 1;
    Start(10);
    Seconds(8.5); // 15 %: one star, Star2 and Star3 dim
    ASSERT_EQ(ChallengeModeTimerBar::StarsGained, 1);
    PreviewHint::RewardGainedTime.Raise(); // 25 %: back to two
    Frames(1);
    EXPECT_EQ(ChallengeModeTimerBar::StarsGained, 2);
    EXPECT_TRUE(Dimmed(Timer->Star2)) << "climbing back to two stars does not brighten Star2";
    Settings().ExtraTime = 0;
    Timer->ExtraTime = 2;
    // About 2.48 s are left after the last frame, and 2 s more pass the 40 % edge. Entering the
    // three-star band restores Star2 as well, which the climb to two stars left dim.
    PreviewHint::RewardGainedTime.Raise(); // 45 %
    Frames(1);
    EXPECT_EQ(ChallengeModeTimerBar::StarsGained, 3);
    EXPECT_FALSE(Dimmed(Timer->Star2));
    EXPECT_FALSE(Dimmed(Timer->Star3));
}

TEST_F(ChallengeModeTimerBarTest, ExtraTimeNeverFillsTheBarPastItsMaximum) {
    Start(10);
    Seconds(2.0);
    // Eight seconds left plus 60 would be 68, so the clock is cut back to its 10 s total.
    PreviewHint::RewardGainedTime.Raise(); // 60 s more
    EXPECT_EQ(Timer->TimeLeft(), 10.0f);
    EXPECT_EQ(SliderOf("TimerBar")->value(), 10.0f);
}

TEST_F(ChallengeModeTimerBarTest, TheClockHoldsWhilePreviewPopupOrRewardHoldsIt) {
    auto* preview = static_cast<PreviewHint*>(nullptr);
    Start(10, [&preview] { preview = Engine::GameObject::Create("Hint")->AddComponent<PreviewHint>(); });
    ASSERT_EQ(Timer->PreviewHint.Get(), preview);
    struct Hold {
        const char* Name;
        std::function<void()> On, Off;
    };
    const Hold holds[] = {
        {"hint preview", [&] { preview->PreviewingHint = true; }, [&] { preview->PreviewingHint = false; }},
        {"screen manager", [] { ScreenEvents::StopTimer = true; }, [] { ScreenEvents::StopTimer = false; }},
        {"extra time on its way", [] { ScreenEvents::WaitForExtraTime.Raise(); },
         [] { PreviewHint::RewardGainedTime.Raise(); }},
        {"a video closed unpaid", [] { ScreenEvents::WaitForExtraTime.Raise(); },
         [] { AdRewards::RewardedClosedUnpaid.Raise(); }},
    };
    for (const Hold& h : holds) {
        Seconds(1.0);
        h.On();
        const float held = Timer->TimeLeft();
        Seconds(2.0);
        EXPECT_EQ(Timer->TimeLeft(), held) << h.Name;
        EXPECT_FALSE(Timer->IsCounting()) << h.Name;
        h.Off();
        EXPECT_TRUE(Timer->IsCounting()) << h.Name << " lets go";
        // From the second round on, the reward that ends a hold adds no seconds, so the four
        // rounds use 4 s of the 10 and the clock cannot run out midway.
        Timer->ExtraTime = 0;
    }
}

TEST_F(ChallengeModeTimerBarTest, ZeroEndsTheLevelOneSecondLater) {
    Testing::GameOverLog over;
    Start(2);
    Seconds(2.0);
    Frames(1);
    EXPECT_EQ(ChallengeModeTimerBar::Timer, Timer::StopTimer);
    EXPECT_EQ(Timer->TimeLeft(), 0.0f) << "never below zero";
    // With the frame above, 56 frames are about 0.93 s, just short of the delay. Ten more make 1.1
    // s, and the event has come; the last 120 show that it is raised only once.
    Frames(55);
    EXPECT_EQ(over.Time, 0);
    Frames(10);
    EXPECT_EQ(over.Time, 1);
    Frames(120);
    EXPECT_EQ(over.Time, 1);
}

TEST_F(ChallengeModeTimerBarTest, ALevelCompletedOrLeftInTheLastSecondIsNotLost) {
    struct Case {
        const char* Name;
        std::function<void()> During;
    };
    const Case cases[] = {
        {"completed", [] { LevelManager::LevelComplete.Raise(Level); }},
        {"left", [] { ScreenEvents::HideChallengeTimer.Raise(); }},
        {"rebuilt", [] { LevelManager::LevelReset.Raise(Level); }},
    };
    for (const Case& c : cases) {
        Testing::GameOverLog over;
        Start(2);
        Seconds(2.0);
        // Half a second into the one-second delay, the timeout is pending but not yet raised. The
        // 120 frames after the event run well past the moment it was due.
        Frames(30);
        c.During();
        Frames(120);
        EXPECT_EQ(over.Time, 0) << c.Name;
    }
}

TEST_F(ChallengeModeTimerBarTest, ContinuingAfterATimeoutRunsTheExtraTimeAtOnce) {
    Testing::GameOverLog over;
    Settings().ChallengeTimerValue = 5.0f;
    Settings().ExtraTime = 15;
    Settings().Percentage2Star = 30.0f; // so 15 of 60 s falls in the one-star band
    Load(Mode::Time);
    Deal(12);
    FirstPick();
    Seconds(60.0);
    Frames(70);
    ASSERT_EQ(over.Time, 1);
    ASSERT_TRUE(Dimmed(Timer->Star1));
    // The retry keeps the 60 s total but puts only the extra 15 s on the clock, so the slider
    // resumes at a quarter.
    LevelManager::LevelRetryTime.Raise();
    EXPECT_EQ(Timer->TotalTime, 60.0f);
    EXPECT_EQ(Timer->TimeLeft(), 15.0f);
    EXPECT_EQ(SliderOf("TimerBar")->maxValue(), 60.0f);
    EXPECT_EQ(SliderOf("TimerBar")->value(), 15.0f);
    EXPECT_EQ(ChallengeModeTimerBar::Timer, Timer::StartTimer) << "without waiting for a pick";
    for (const auto* star : {&Timer->Star1, &Timer->Star2, &Timer->Star3})
        EXPECT_FALSE(Dimmed(*star));
    // Falling from three stars to one skips the two-star band, and entering that band is what dims
    // Star3. So Star2 goes dim while Star3 stays bright.
    Frames(1); // 25 %: one star, straight from the bright three
    EXPECT_EQ(ChallengeModeTimerBar::StarsGained, 1);
    EXPECT_TRUE(Dimmed(Timer->Star2));
    EXPECT_FALSE(Dimmed(Timer->Star3));
    EXPECT_LT(Timer->TimeLeft(), 15.0f);
}

TEST_F(ChallengeModeTimerBarTest, ExtraTimeWithNoLevelIsLoggedAndResumesNothingWrong) {
    Load(Mode::Time);
    // Nothing has been dealt, so there is no total to add time to. The reward must still clear the
    // waiting flag, or the clock would stay held in the next level.
    ScreenEvents::WaitForExtraTime.Raise();
    PreviewHint::RewardGainedTime.Raise();
    EXPECT_TRUE(Logged("ChallengeModeTimerBar extra time arrived with no level"));
    EXPECT_FALSE(Timer->WaitForExtraTime);
    EXPECT_EQ(Timer->TimeLeft(), 0.0f);
    Deal(10);
    EXPECT_EQ(Timer->TimeLeft(), 10.0f * Timer->ChallengeTimerValue);
}

TEST_F(ChallengeModeTimerBarTest, WithoutItsBarTheClockStillEndsTheLevel) {
    Testing::GameOverLog over;
    Settings().ChallengeTimerValue = 1.0f;
    Load(Mode::Time);
    // Cleared between Load and Deal, so the timer meets the missing bar when the level is dealt.
    Timer->TimerBar = nullptr;
    Timer->Slider = nullptr;
    Deal(2);
    EXPECT_TRUE(Logged("ChallengeModeTimerBar no timer bar object"));
    FirstPick();
    Seconds(2.0);
    Frames(70);
    EXPECT_EQ(over.Time, 1);
}

TEST_F(ChallengeModeTimerBarTest, BadSettingsAreLoggedAndTheClockStillRuns) {
    Testing::GameOverLog over;
    // NaN compares false with every number, so a check such as value <= 0 alone would let it
    // through.
    Settings().ChallengeTimerValue = std::numeric_limits<float>::quiet_NaN();
    Settings().Percentage3Star = -40.0f;
    Settings().Percentage2Star = std::numeric_limits<float>::quiet_NaN();
    Settings().Percentage1Star = 0.5f; // half a percent: a threshold, not a fault
    Load(Mode::Time);
    EXPECT_TRUE(Logged("ChallengeTimerValue"));
    EXPECT_TRUE(Logged("Percentage3Star"));
    EXPECT_TRUE(Logged("Percentage2Star"));
    EXPECT_FALSE(Logged("Percentage1Star"));
    Deal(1);
    // One piece at 4 s, the value used in place of the rejected NaN.
    EXPECT_EQ(Timer->TotalTime, 4.0f);
    FirstPick();
    Seconds(1.0);
    EXPECT_EQ(ChallengeModeTimerBar::StarsGained, 3);
    Seconds(3.0);
    Frames(70);
    EXPECT_EQ(over.Time, 1);
}
