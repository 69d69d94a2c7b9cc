/*
 * Checks how a sequence lays tweens, intervals and callbacks out on one timeline and plays them.
 * Each test builds a sequence with Append, Prepend, Join and Insert, advances the tween clock by
 * hand and reads the driven values, which show where every item sits. Adding a tween hands its
 * playback to the sequence, and the layout can change only until the sequence starts or is itself
 * nested. The later tests cover loops, kills, nesting and targets destroyed midway, first on plain
 * floats and then on transforms in a scene.
 */
#include "platform/TweenFixture.h"

#include "platform/LogCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/tweens/Sequence.h"
#include "platform/tweens/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using Engine::Ease;
using Engine::GameObject;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;

namespace {

class TweenSequenceTest : public EngineTests::TweenFixture {
protected:
    // Slot i is driven by the tween from Unit(i, ...). The slots start at 0 for each test and
    // belong to the fixture, so they outlive the tweens that write to them.
    std::array<float, 8> V{};
    // Linear from 0 to 1, so a slot reads directly as the fraction of its tween that has passed.
    Tween Unit(int i, float duration) { return FloatTo(V[static_cast<std::size_t>(i)], 1.0f, duration); }
};

TEST_F(TweenSequenceTest, TheWorkedExampleTimeline) {
    enum { A, B, C, D, E, F, G };
    Sequence s = Tweens::NewSequence();
    // A takes 0 to 1, B follows from 1 to 1.5, and C joins B at 1 and lasts until 3, which sets
    // the duration.
    s.Append(Unit(A, 1)).Append(Unit(B, 0.5f)).Join(Unit(C, 2));
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
    s.Prepend(Unit(D, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    // After a Prepend, a Join starts with the prepended item, so E begins at 0 beside D and adds
    // no length. The interval then pushes everything back by 1.
    s.Join(Unit(E, 0.25f)).PrependInterval(1);
    EXPECT_FLOAT_EQ(s.Duration(), 4.5f);
    // F joins the prepended interval at 0. The new interval begins at 4.5, and G, joined there,
    // outlasts it by half a second and ends at 5.5.
    s.Join(Unit(F, 1)).AppendInterval(0.5f).Join(Unit(G, 1));
    EXPECT_FLOAT_EQ(s.Duration(), 5.5f);

    struct Span {
        const char* name;
        int item;
        float start, end;
    };
    // The example's spans after the PrependInterval shift of 1.
    const Span spans[] = {{"A", A, 1.5f, 2.5f}, {"B", B, 2.5f, 3.0f},  {"C", C, 2.5f, 4.5f},
                          {"D", D, 1.0f, 1.5f}, {"E", E, 1.0f, 1.25f}, {"F", F, 0.0f, 1.0f},
                          {"G", G, 4.5f, 5.5f}};
    // Steps of 0.125 are exact in binary, so t gathers no error and the last pass lands on 5.5
    // itself.
    for (float t = 0.125f; t <= 5.5f; t += 0.125f) {
        Step(0.125f);
        for (const Span& span : spans) {
            float expected = std::clamp((t - span.start) / (span.end - span.start), 0.0f, 1.0f);
            ASSERT_NEAR(V[static_cast<std::size_t>(span.item)], expected, 1e-5f) << span.name << " at " << t;
        }
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, ANestedTweensDelayIsAddedToItsPlace) {
    Sequence s = Tweens::NewSequence();
    // Tween 1 is put at 1 but moves from 1.5 to 2.5 because of its delay, while tween 2 runs from
    // 1 to 1.5.
    s.Append(Unit(0, 1)).Append(Unit(1, 1).SetDelay(0.5f)).Join(Unit(2, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Step(1.5f);
    EXPECT_FLOAT_EQ(V[1], 0.0f);
    EXPECT_FLOAT_EQ(V[2], 1.0f) << "the join starts where the delayed tween was put, before its delay";
    Step(0.5f);
    EXPECT_FLOAT_EQ(V[1], 0.5f);
}

TEST_F(TweenSequenceTest, InsertPlacesAtATimeAndLaterJoinsStartThere) {
    Sequence s = Tweens::NewSequence();
    s.Append(Unit(0, 2)).Insert(0.5f, Unit(1, 1));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    // The earlier insert ended at 1.5, inside the existing 2 s. This one ends at 2.5 and so
    // lengthens the sequence; the join shares its start at 1.5.
    s.Insert(1.5f, Unit(2, 1)).Join(Unit(3, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(V[1], 0.5f);
    // The time is now 1.75, a quarter of a second into both: 0.25 of tween 2 and half of the
    // shorter tween 3.
    Step(0.75f);
    EXPECT_FLOAT_EQ(V[2], 0.25f);
    EXPECT_FLOAT_EQ(V[3], 0.5f);
}

TEST_F(TweenSequenceTest, ATweenInASequenceIsNoLongerDrivenOnItsOwn) {
    Tween t = Unit(0, 1);
    Tweens::NewSequence().AppendInterval(1).Append(t);
    Step(0.5f);
    EXPECT_FLOAT_EQ(V[0], 0.0f);
    EXPECT_TRUE(t.IsActive());
    // At 1.5 s in total the tween is half a second past its place at 1. Driven on its own as well,
    // it would have finished already.
    Step(1.0f);
    EXPECT_FLOAT_EQ(V[0], 0.5f);
    EXPECT_EQ(Tweens::PlayingCount(), 1) << "only the sequence runs on its own";
}

TEST_F(TweenSequenceTest, CallbacksFireWhereTheyWerePlaced) {
    std::vector<std::pair<std::string, float>> fired;
    float now = 0.0f;
    // The returned callback refers to now instead of copying it, so it records the time of firing
    // and not the time the sequence was built.
    auto record = [&](const char* name) { return [&fired, &now, name] { fired.emplace_back(name, now); }; };
    float atAppend = -1.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Unit(0, 1))
        .AppendCallback([&] {
            atAppend = V[0];
            fired.emplace_back("append", now);
        })
        .PrependCallback(record("prepend"))
        .Append(Unit(1, 1))
        .JoinCallback(record("join"))
        .InsertCallback(1.5f, record("insert"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f) << "callbacks take no room";
    while (s.IsActive()) {
        now += 0.25f;
        Step(0.25f);
    }
    // The prepended callback sits at 0 and so fires in the first step, which is recorded as 0.25.
    // The append and join callbacks share time 1 and fire in the order they were added.
    const std::vector<std::pair<std::string, float>> expected = {
        {"prepend", 0.25f}, {"append", 1.0f}, {"join", 1.0f}, {"insert", 1.5f}};
    EXPECT_EQ(fired, expected);
    EXPECT_FLOAT_EQ(atAppend, 1.0f) << "the tween before the callback has ended when it fires";
}

TEST_F(TweenSequenceTest, ItsOwnEaseIsLinearAndEachTweenKeepsItsOwn) {
    float x = 0.0f, y = 0.0f;
    Sequence plain = Tweens::NewSequence();
    plain.Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)); // OutQuad by default
    Sequence eased = Tweens::NewSequence().SetEase(Ease::InQuad);
    eased.Append(FloatTo(y, 1.0f, 1.0f));
    // Halfway, OutQuad gives x = 0.75 on linear sequence time. For y the sequence's InQuad turns
    // 0.5 into 0.25 first, and the linear tween passes that on.
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(y, 0.25f);
}

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    // Seconds played before the first check; x and y are the values then expected in V[0] and
    // V[1].
    float at;
    float x, y;
};

class TweenSequenceLoopTest : public TweenSequenceTest,
                              public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(TweenSequenceLoopTest, LoopsReplayTheTimeline) {
    const SequenceLoopCase& c = GetParam();
    int callbacks = 0, starts = 0, completed = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Unit(0, 1))
        .PrependCallback([&] { ++starts; })
        .AppendCallback([&] { ++callbacks; })
        .Append(Unit(1, 1))
        .SetLoops(2, c.type)
        .OnComplete([&] { ++completed; });
    for (float t = 0.0f; t < c.at; t += 0.25f)
        Step(0.25f);
    EXPECT_NEAR(V[0], c.x, 1e-5f);
    EXPECT_NEAR(V[1], c.y, 1e-5f);
    // Two loops of 2 s last 4 s, so another 4 s finishes each case wherever its first check fell.
    Step(0.25f, 16);
    EXPECT_EQ(callbacks, 2) << "the middle callback is passed once per loop";
    EXPECT_EQ(starts, 2) << "a restart reaches 0 anew, a yoyo comes back to it";
    EXPECT_EQ(completed, 1);
}

// At 2.5 s the second loop is half a second old. A restart has tween 0 at 0.5 again and tween 1
// rewound to 0; a yoyo has come back from 2 to 1.5, so tween 0 is still at 1 and tween 1 at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenSequenceLoopTest,
    ::testing::Values(SequenceLoopCase{"RestartRewindsBothTweens", LoopType::Restart, 2.5f, 0.5f, 0.0f},
                      SequenceLoopCase{"YoyoPlaysTheTimelineBackwards", LoopType::Yoyo, 2.5f, 1.0f, 0.5f},
                      SequenceLoopCase{"YoyoComesBackToTheStart", LoopType::Yoyo, 4.0f, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<SequenceLoopCase>& p) { return std::string(p.param.name); });

TEST_F(TweenSequenceTest, KillTrueEndsEveryTweenButRunsOnlyTheSequencesCompletion) {
    int nested = 0, inserted = 0, own = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Unit(0, 1).OnComplete([&] { ++nested; }))
        .AppendCallback([&] { ++inserted; })
        .Append(Unit(1, 1).SetLoops(2, LoopType::Yoyo))
        .OnComplete([&] { ++own; });
    Step(0.25f);
    // Killed at 0.25 s, the sequence jumps to its end values. Items are completed without their
    // own callbacks, and callbacks placed on the timeline are skipped.
    s.Kill(true);
    EXPECT_FLOAT_EQ(V[0], 1.0f);
    EXPECT_FLOAT_EQ(V[1], 0.0f) << "an even yoyo inside ends at its start";
    EXPECT_EQ(own, 1);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(inserted, 0);
    EXPECT_FALSE(s.IsActive());

    Sequence kept = Tweens::NewSequence();
    kept.Append(Unit(2, 1)).OnComplete([&] { ++own; });
    Step(0.5f);
    // Without the flag the value stays where it was and the completion does not run, so own
    // remains at 1.
    kept.Kill();
    Step(0.5f);
    EXPECT_FLOAT_EQ(V[2], 0.5f);
    EXPECT_EQ(own, 1);
}

TEST_F(TweenSequenceTest, KillingATweenInsideDropsItFromTheSequence) {
    Tween first = Unit(0, 1);
    int completed = 0;
    Tweens::NewSequence().Append(first).Join(Unit(1, 1)).OnComplete([&] { ++completed; });
    Step(0.5f);
    // The killed tween keeps its value of 0.5, while the sequence plays on and still completes at
    // 1 s.
    first.Kill();
    Step(0.5f);
    EXPECT_FLOAT_EQ(V[0], 0.5f);
    EXPECT_FLOAT_EQ(V[1], 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenSequenceTest, ACallbackThatKillsItsSequenceStopsItThere) {
    Sequence s = Tweens::NewSequence();
    s.Append(Unit(0, 1)).AppendCallback([&] { s.Kill(); }).Append(Unit(1, 1));
    // One step crosses the callback at 1 s. Playback has to notice the kill before going on, or
    // tween 1 would already stand at 0.5.
    Step(1.5f);
    EXPECT_FLOAT_EQ(V[0], 1.0f);
    EXPECT_FLOAT_EQ(V[1], 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, ChangesAfterTheStartAreRefused) {
    EngineTests::LogCapture log;
    Sequence s = Tweens::NewSequence().Append(Unit(0, 1));
    Step(0.25f);
    Tween late = Unit(1, 1);
    s.Append(late).AppendInterval(5);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_TRUE(late.IsPlaying()) << "a refused tween keeps running on its own";

    Sequence inner = Tweens::NewSequence().Append(Unit(2, 1));
    Tweens::NewSequence().Append(inner);
    // The inner sequence has not been stepped yet; being inside another sequence is enough to
    // refuse the change.
    inner.Append(Unit(3, 1));
    EXPECT_FLOAT_EQ(inner.Duration(), 1.0f);
    s.Append(s);
    Tweens::NewSequence().Append(inner);
    // The five refusals are the late tween, the interval after it, the append to the nested
    // sequence, the sequence added to itself, and the nested one added to a second parent.
    EXPECT_EQ(log.Lines().size(), 5u) << log.All();

    log.Clear();
    // This setting outlasts the test object, so the fixture's TearDown puts the default back.
    Tweens::SetLogBehaviour(Engine::TweenLogBehaviour::ErrorsOnly);
    s.AppendInterval(1);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST_F(TweenSequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = Tweens::NewSequence();
    inner.Append(Unit(0, 1)).Append(Unit(1, 1));
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(1).Append(inner).Join(Unit(2, 2));
    EXPECT_FLOAT_EQ(outer.Duration(), 3.0f);
    // The inner sequence starts at 1, so its tweens run from 1 to 2 and from 2 to 3. Tween 2 runs
    // beside them from 1 to 3 and has done 1.5 of its 2 seconds.
    Step(2.5f);
    EXPECT_FLOAT_EQ(V[0], 1.0f);
    EXPECT_FLOAT_EQ(V[1], 0.5f);
    EXPECT_FLOAT_EQ(V[2], 0.75f);
}

// Transforms need a scene; the tween clock is still driven by hand.
class TweenSequenceSceneTest : public EngineTests::TweenFixture {
protected:
    void SetUp() override {
        EngineTests::TweenFixture::SetUp();
        Rt.LoadScene("t", [this] {
            First = GameObject::Create("first")->transform();
            Second = GameObject::Create("second")->transform();
        });
    }
    Engine::Runtime Rt;
    Engine::Transform* First = nullptr;
    Engine::Transform* Second = nullptr;
};

TEST_F(TweenSequenceSceneTest, ChainedMovesStartWhereThePreviousOneEnded) {
    // Built in time order or backwards with Prepend; played in small frames or one jump over the
    // hand-over: the second move always starts from the end of the first.
    for (bool prepend : {false, true}) {
        // The 1.5 s step jumps over the hand-over at 1 s in one update. The first move must still
        // be brought to its end before the second reads its start, or the second would set off
        // from (0,0,0).
        for (float step : {0.25f, 1.5f}) {
            First->SetLocalPosition({0, 0, 0});
            Tween toRight = Tweens::LocalMove(First, {1, 0, 0}, 1).SetEase(Ease::Linear);
            Tween up = Tweens::LocalMove(First, {1, 1, 0}, 1).SetEase(Ease::Linear);
            Sequence s = Tweens::NewSequence();
            if (prepend)
                s.Append(up).Prepend(toRight);
            else
                s.Append(toRight).Append(up);
            // Both step sizes stop at 1.5 s, when the second move is halfway from (1,0,0) to
            // (1,1,0).
            for (float t = 0.0f; t < 1.5f; t += step)
                Step(step);
            EXPECT_EQ(First->localPosition(), Vector3(1, 0.5f, 0))
                << "prepend=" << prepend << " frames of " << step;
            Step(0.5f);
            EXPECT_EQ(First->localPosition(), Vector3(1, 1, 0));
        }
    }
}

TEST_F(TweenSequenceSceneTest, ADestroyedTargetDropsOnlyItsItem) {
    int itemCompleted = 0, completed = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(
         Tweens::LocalMove(First, {2, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++itemCompleted; }))
        .Join(Tweens::LocalMove(Second, {4, 0, 0}, 1).SetEase(Ease::Linear))
        .OnComplete([&] { ++completed; });
    Step(0.5f);
    // The object goes away at once, halfway through both moves. Its item is dropped without
    // completing, and the other carries the sequence to its own completion.
    Engine::Object::DestroyImmediate(First->gameObject());
    Step(0.5f);
    EXPECT_EQ(Second->localPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(itemCompleted, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenSequenceSceneTest, ADestroyedTargetOfTheOnlyItemEndsTheSequenceQuietly) {
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(First, {2, 0, 0}, 1))
        .AppendCallback([&] { ++calls; })
        .OnComplete([&] { ++calls; })
        .OnKill([&] { ++calls; });
    Step(0.5f);
    Engine::Object::DestroyImmediate(First->gameObject());
    // These steps go well past the callback's place at 1 s. With its last tween gone the sequence
    // ends first, so neither that callback nor the completion or kill callbacks run.
    Step(0.5f, 3);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenSequenceSceneTest, ACallbackDestroyingALaterItemsTargetIsSafe) {
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(First, {1, 0, 0}, 1))
        .AppendCallback([this] { Engine::Object::DestroyImmediate(Second->gameObject()); })
        .Append(Tweens::LocalMove(Second, {1, 0, 0}, 1))
        .Join(Tweens::LocalMove(First, {3, 0, 0}, 1).SetEase(Ease::Linear));
    // A single step passes the callback at 1 s, which destroys Second just before its move would
    // begin. The joined move of First still starts from (1,0,0) and is halfway to 3, hence 2, with
    // half a second of the sequence left.
    Step(1.5f);
    EXPECT_EQ(First->localPosition(), Vector3(2, 0, 0));
    EXPECT_TRUE(s.IsActive());
}

} // namespace
