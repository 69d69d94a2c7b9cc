/*
 * Advances tweens in fixed time steps and compares the values, clocks and callback counts that
 * result. A typical test builds a linear tween with FloatTo, may pass it through Counted to hook
 * up the counters, calls Step, then reads the animated float and the handle. Looping is covered by
 * a table of times and values run through one parameterised body. The last tests change the set of
 * tweens, or a tween's own callback, from inside a callback, where creation order can decide what
 * still runs in that step.
 */
#include "platform/TweenFixture.h"

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/TweenManager.h"
#include "platform/tweens/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
using Engine::TweenManager;
using Engine::Tweens;

namespace {

class TweenTest : public EngineTests::TweenFixture {
protected:
    float Value = 0.0f;
    float Other = 0.0f;
    int Started = 0, Updated = 0, Completed = 0, Killed = 0;

    // Fills four callback slots and returns the handle. A slot holds one callback, so calling
    // OnUpdate on the result replaces the Updated counter and keeps the other three.
    Tween Counted(Tween t) {
        return t.OnStart([this] { ++Started; })
            .OnUpdate([this] { ++Updated; })
            .OnComplete([this] { ++Completed; })
            .OnKill([this] { ++Killed; });
    }
};

TEST_F(TweenTest, DefaultsToOutQuadAndDiesWhenComplete) {
    Tween t = Counted(Tweens::To([this] { return Value; }, [this](float v) { Value = v; }, 1.0f, 1.0f));
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5, so
    // this value tells the default ease apart.
    Step(0.5f);
    EXPECT_FLOAT_EQ(Value, 0.75f);
    EXPECT_TRUE(t.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(Value, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Updated, 2);
    EXPECT_EQ(Completed, 1);
    EXPECT_EQ(Killed, 1);
}

TEST_F(TweenTest, StartValueIsReadOnTheFirstUpdateAfterTheDelay) {
    Tween t = Counted(FloatTo(Value, 10.0f, 1.0f).SetDelay(0.5f));
    Step(0.25f);
    EXPECT_EQ(Started, 0);
    Value = 4.0f; // moved by someone else while the tween waits
    Step(0.5f);   // 0.25 s of delay left, 0.25 s of play
    EXPECT_EQ(Started, 1);
    // The start is 4, not the 0 present at creation: a quarter of the way from 4 to 10 is 5.5.
    // Elapsed leaves out the delay, so of the 0.75 s stepped it shows 0.25.
    EXPECT_FLOAT_EQ(Value, 4.0f + 6.0f * 0.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(Value, 10.0f);
    EXPECT_EQ(Completed, 1);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Value = 3.0f;
    FloatTo(Value, 2.0f, 1.0f).SetRelative();
    // The offset is added to the value found at the first step, not at creation: 5 + 2 = 7 at the
    // end and 6 halfway. A start of 3 would give 4 and 5.
    Value = 5.0f;
    Step(0.5f);
    EXPECT_FLOAT_EQ(Value, 6.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(Value, 7.0f);
}

TEST_F(TweenTest, KillLeavesValuesOrJumpsToTheEnd) {
    struct Case {
        bool complete;
        float value;
        int completed;
    };
    // Both cases stop at half time, with Value at 5. A plain Kill leaves it there and runs OnKill
    // without OnComplete; Kill(true) writes the end value 10 and runs both.
    for (Case c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
        Value = 0.0f;
        Completed = Killed = 0;
        Tween t = Counted(FloatTo(Value, 10.0f, 1.0f));
        Step(0.5f);
        t.Kill(c.complete);
        EXPECT_FLOAT_EQ(Value, c.value) << "complete=" << c.complete;
        EXPECT_EQ(Completed, c.completed) << "complete=" << c.complete;
        EXPECT_EQ(Killed, 1) << "complete=" << c.complete;
        EXPECT_FALSE(t.IsActive());
        Step(0.25f);
        EXPECT_FLOAT_EQ(Value, c.value) << "a killed tween stays still";
        t.Kill(true); // a second kill on the dead handle does nothing
        EXPECT_EQ(Completed, c.completed);
        EXPECT_EQ(Killed, 1);
    }
}

TEST_F(TweenTest, KillTrueWithLoopsEndsOnTheLastLoopsEnd) {
    FloatTo(Value, 10.0f, 1.0f).SetLoops(2, LoopType::Yoyo).Kill(true);
    EXPECT_FLOAT_EQ(Value, 0.0f) << "an even yoyo ends back at the start";
    Tween t = FloatTo(Value, 10.0f, 1.0f).SetLoops(3, LoopType::Incremental);
    t.Kill(true);
    EXPECT_FLOAT_EQ(Value, 30.0f);
}

TEST_F(TweenTest, AnEndlessLoopIsNotCompletedByKillOrComplete) {
    // With -1 loops there is no last end to jump to, so Complete changes nothing and Kill(true)
    // acts like a plain kill: Value keeps the 2.5 of its first quarter second.
    Tween t = Counted(FloatTo(Value, 10.0f, 1.0f).SetLoops(-1));
    Step(0.25f);
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(Value, 2.5f);
    t.Kill(true);
    EXPECT_FLOAT_EQ(Value, 2.5f);
    EXPECT_EQ(Completed, 0);
    EXPECT_EQ(Killed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(std::isinf(FloatTo(Other, 1.0f, 1.0f).SetLoops(-1).Duration()));
}

TEST_F(TweenTest, CompleteJumpsToTheEndRunningOnlyTheCompletion) {
    Tween t = Counted(FloatTo(Value, 10.0f, 1.0f).SetDelay(5.0f));
    t.Complete();
    EXPECT_FLOAT_EQ(Value, 10.0f);
    EXPECT_EQ(Completed, 1);
    EXPECT_EQ(Started + Updated, 0);
    EXPECT_EQ(Killed, 1) << "auto-kill follows the completion";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysUntilKilled) {
    Tween t = Counted(FloatTo(Value, 1.0f, 0.5f).SetAutoKill(false));
    // The first of the three steps finishes the tween; the other two must leave it alone, which is
    // why Updated stays at 1.
    Step(0.5f, 3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(Completed, 1);
    EXPECT_EQ(Updated, 1) << "a completed tween is not updated again";
    t.Kill();
    EXPECT_EQ(Killed, 1);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // Times must rise within a row, since the test clock cannot go back, and the last must equal
    // loops, because the test ends by expecting a dead tween.
    std::vector<std::pair<float, float>> timeToValue; // after this much time, this value
};

class TweenLoopTest : public EngineTests::TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesAlongTheLoops) {
    const LoopCase& c = GetParam();
    float value = 0.0f;
    int completed = 0;
    Tween t = FloatTo(value, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(t.Duration(), static_cast<float>(c.loops));
    EXPECT_FLOAT_EQ(t.Duration(false), 1.0f);
    float now = 0.0f;
    for (auto [time, expected] : c.timeToValue) {
        // Steps of 0.125 are exact in binary, so now lands exactly on times such as 1.25 (ten
        // steps) and the comparison at the final loop's end does not hang on rounding.
        while (now < time) {
            Step(0.125f);
            now += 0.125f;
        }
        EXPECT_NEAR(value, expected, 1e-4f) << "at " << time;
        EXPECT_EQ(completed, time >= static_cast<float>(c.loops) ? 1 : 0) << "at " << time;
    }
    EXPECT_EQ(t.IsActive(), false);
}

// At 1.25 the second loop is a quarter done: Restart gives 2.5, Yoyo has run back from 10 to 7.5,
// and Incremental adds 2.5 to the first loop's 10. An even yoyo count ends at 0, an odd one at 10.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{"Restart", LoopType::Restart, 3, {{0.5f, 5}, {1.25f, 2.5f}, {2.75f, 7.5f}, {3, 10}}},
        LoopCase{"Yoyo", LoopType::Yoyo, 3, {{0.5f, 5}, {1.25f, 7.5f}, {2.75f, 7.5f}, {3, 10}}},
        LoopCase{"YoyoEven", LoopType::Yoyo, 2, {{0.75f, 7.5f}, {1.75f, 2.5f}, {2, 0}}},
        LoopCase{"Incremental", LoopType::Incremental, 3, {{1.25f, 12.5f}, {2.75f, 27.5f}, {3, 30}}}),
    [](const ::testing::TestParamInfo<LoopCase>& p) { return std::string(p.param.name); });

TEST_F(TweenTest, ElapsedAndCompletedLoopsFollowTheClock) {
    Tween t = FloatTo(Value, 1.0f, 1.0f).SetLoops(2).SetDelay(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f) << "the delay is not play time";
    Step(1.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(false), 0.25f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    EXPECT_FLOAT_EQ(t.Delay(), 0.5f);
}

TEST_F(TweenTest, PauseHoldsTheClockAndPlayResumesIt) {
    Tween t = FloatTo(Value, 1.0f, 1.0f);
    Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(0.5f, 4);
    EXPECT_FLOAT_EQ(Value, 0.25f);
    t.Play();
    Step(0.5f);
    EXPECT_FLOAT_EQ(Value, 0.75f);
}

TEST_F(TweenTest, RealTimeTweensUseTheUnscaledDelta) {
    Tween game = FloatTo(Value, 1.0f, 1.0f);
    Tween real = FloatTo(Other, 1.0f, 1.0f).SetUpdate(true);
    // Calls the manager directly to give the two clocks different steps: zero scaled time and 0.5
    // s unscaled. Of the two tweens, the one with SetUpdate(true) follows the second.
    TweenManager::Instance().Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(Value, 0.0f);
    EXPECT_FLOAT_EQ(Other, 0.5f);
    EXPECT_FLOAT_EQ(game.Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(real.Elapsed(), 0.5f);
}

TEST_F(TweenTest, EveryValueTypeInterpolates) {
    Engine::Vector2 v2{};
    Engine::Vector3 v3{};
    Engine::Color color = Engine::Color::Black();
    // Tweens::To starts with OutQuad, so each tween here needs Linear for its halfway value to be
    // the plain midpoint. Black has alpha 1, hence 0.5 halfway to 0.
    Tweens::To([&] { return v2; }, [&](Engine::Vector2 v) { v2 = v; }, Engine::Vector2(2, 4), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Engine::Vector3 v) { v3 = v; }, Engine::Vector3(2, 4, 6), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return color; }, [&](Engine::Color c) { color = c; }, Engine::Color(1, 0.5f, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(v2, Engine::Vector2(1, 2));
    EXPECT_EQ(v3, Engine::Vector3(1, 2, 3));
    EXPECT_EQ(color, Engine::Color(0.5f, 0.25f, 0, 0.5f));
}

TEST_F(TweenTest, ADeadOrEmptyHandleDoesNothing) {
    Tween empty;
    empty.SetEase(Ease::InQuad).SetDelay(1).SetLoops(3).OnComplete([this] { ++Completed; }).Kill(true);
    empty.Complete();
    empty.Play();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Elapsed(), 0.0f);
    EXPECT_EQ(empty.Target(), nullptr);

    // The dead tween's slot goes to the next tween; the old handle must not reach it.
    Tween dead = FloatTo(Value, 1.0f, 0.25f);
    Step(0.25f);
    ASSERT_FALSE(dead.IsActive());
    Tween next = FloatTo(Other, 1.0f, 1.0f);
    dead.Pause();
    dead.Kill();
    // Each stale call would leave a trace on the new tween: a pause or kill would stop it playing,
    // and InQuad would give 0.25 at half time, not 0.5.
    dead.SetEase(Ease::InQuad);
    EXPECT_TRUE(next.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(Other, 0.5f);
    EXPECT_NE(dead, next);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTimeUnlessKilled) {
    int calls = 0, cancelled = 0;
    Tweens::Delay(0.5f, [&] { ++calls; });
    Tween cancel = Tweens::Delay(0.5f, [&] { ++cancelled; });
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    cancel.Kill();
    Step(0.25f);
    EXPECT_EQ(calls, 1);
    Step(0.25f, 4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(TweenTest, KillByIdCountsOnlyMatchingTweens) {
    FloatTo(Value, 1.0f, 1.0f).SetId("fade");
    FloatTo(Other, 1.0f, 1.0f).SetId("fade");
    Tween other = FloatTo(Other, 1.0f, 1.0f).SetId("move");
    EXPECT_EQ(Tweens::KillById("fade", true), 2);
    EXPECT_FLOAT_EQ(Value, 1.0f);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

// Callbacks changing the set of tweens while the manager walks it.
TEST_F(TweenTest, ATweenThatKillsItselfInOnUpdateGetsNoCompletion) {
    Tween t;
    t = Counted(FloatTo(Value, 1.0f, 0.5f)).OnUpdate([&] { t.Kill(); });
    // This step covers the whole duration: the value 1 is written first, then OnUpdate kills the
    // tween, which cancels the completion that would have followed.
    Step(0.5f);
    EXPECT_EQ(Completed, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(Value, 1.0f);
}

TEST_F(TweenTest, CompletingItselfFromInsideItsOwnCallbackCompletesOnce) {
    Tween t;
    t = Counted(FloatTo(Value, 10.0f, 1.0f)).OnUpdate([&] { t.Complete(); });
    Step(0.25f);
    EXPECT_FLOAT_EQ(Value, 10.0f);
    EXPECT_EQ(Completed, 1);
    EXPECT_EQ(Killed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TweensCreatedDuringAnUpdateAdvanceFromTheNextOne) {
    Tween created;
    FloatTo(Value, 1.0f, 0.25f).OnComplete([&] { created = FloatTo(Other, 1.0f, 1.0f); });
    Step(0.25f);
    ASSERT_TRUE(created.IsActive());
    EXPECT_FLOAT_EQ(Other, 0.0f);
    EXPECT_FLOAT_EQ(created.Elapsed(), 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(Other, 0.25f);
}

TEST_F(TweenTest, ATweenKilledByAnEarlierOneIsNotAdvancedThatFrame) {
    Tween later;
    FloatTo(Value, 1.0f, 1.0f).OnUpdate([&] { later.Kill(); });
    // Created after the killer, so the manager comes to it second; by then it is dead, and neither
    // its start callback nor its first value goes through.
    later = Counted(FloatTo(Other, 1.0f, 1.0f));
    Step(0.25f);
    EXPECT_FLOAT_EQ(Other, 0.0f);
    EXPECT_EQ(Started, 0);
    EXPECT_EQ(Killed, 1);
}

TEST_F(TweenTest, ClearingOrKillingAllFromACallbackIsSafe) {
    for (bool clear : {false, true}) {
        Value = Other = 0.0f;
        Killed = 0;
        FloatTo(Value, 1.0f, 1.0f).OnUpdate([clear] {
            if (clear)
                TweenManager::Instance().Clear();
            else
                Tweens::KillAll();
        });
        Tween second = Counted(FloatTo(Other, 1.0f, 1.0f));
        Step(0.25f);
        EXPECT_FALSE(second.IsActive());
        EXPECT_FLOAT_EQ(Other, 0.0f);
        EXPECT_EQ(Killed, clear ? 0 : 1) << "Clear runs no callbacks";
        EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
        Step(0.25f);
    }
}

TEST_F(TweenTest, ACallbackMayReplaceOrClearItself) {
    int first = 0, second = 0;
    Tween t = FloatTo(Value, 1.0f, 1.0f);
    // The callback swaps itself out while it is running: step one counts in first, steps two and
    // three in second.
    t.OnUpdate([&] {
        ++first;
        t.OnUpdate([&] { ++second; });
    });
    Step(0.125f, 3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    t.OnUpdate([&] {
        ++first;
        t.OnUpdate(nullptr);
    });
    Step(0.125f, 3);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

} // namespace
