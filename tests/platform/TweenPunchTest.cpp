/*
 * Checks punch tweens, which knock a value away from its start and let it swing back in shrinking
 * segments. The first test builds a PunchTweener directly and compares its segment table with the
 * formula; the fixture tests then run punches on a real transform, stepping the tween clock by
 * hand. Together they fix the segment timing, the easing inside a segment, the moment the start
 * value is read, and the exact return to that start.
 */
#include "platform/TweenFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/tweens/PunchTweener.h"
#include "platform/tweens/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Ease;
using Engine::GameObject;
using Engine::PunchTweener;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;

namespace {

// The text names the case, since the callers check many points in loops.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

struct SegmentCase {
    float duration;
    int vibrato;
    float elasticity;
    int segments;
};

// The segment table follows the rules exactly: n segments, segment i lasting d·2(i+1)/(n(n+1)),
// targets +p, then alternately −p and +p shortened by |p|/n per segment (the backward ones scaled
// by the elasticity), and 0 last.
TEST(TweenPunchSegmentsTest, CountsLengthsAndTargets) {
    // The count is duration times vibrato, but at least 2: 0.7 * 10 = 7, while 0.1 * 10 = 1 and 2
    // * 0 = 0 both become 2. Elasticities of 2 and -1 lie outside the range on purpose, to show
    // the clamping to 0..1.
    const SegmentCase cases[] = {
        {1.0f, 10, 1.0f, 10}, {0.7f, 10, 1.0f, 7}, {0.1f, 10, 1.0f, 2}, {1.0f, 3, 0.5f, 3},
        {2.0f, 0, 1.0f, 2},   {0.5f, 8, 2.0f, 4},  {0.5f, 8, -1.0f, 4},
    };
    const Vector3 p(0, 2, 0);
    for (const SegmentCase& c : cases) {
        PunchTweener punch([] { return Vector3{}; }, [](Vector3) {}, p, c.duration, c.vibrato, c.elasticity);
        const std::string what = "d=" + std::to_string(c.duration) + " v=" + std::to_string(c.vibrato) +
                                 " e=" + std::to_string(c.elasticity);
        ASSERT_EQ(punch.SegmentCount(), c.segments) << what;
        const int n = c.segments;
        const float e = std::fmin(1.0f, std::fmax(0.0f, c.elasticity));
        double end = 0.0;
        for (int i = 0; i < n; ++i) {
            end += c.duration * 2.0 * (i + 1) / (n * (n + 1));
            EXPECT_NEAR(punch.SegmentEnd(i), end, 1e-6) << what << " segment " << i;
            // The punch is 2 long, so with n = 4 the reaches are 2, 1.5 and 1 before the last
            // segment returns to 0.
            float reach = 2.0f * (1.0f - static_cast<float>(i) / static_cast<float>(n));
            Vector3 target =
                i == n - 1 ? Vector3{}
                           : (i == 0 ? p : (i % 2 == 1 ? Vector3(0, -reach * e, 0) : Vector3(0, reach, 0)));
            ExpectNear(punch.SegmentTarget(i), target, what + " segment " + std::to_string(i));
        }
        // The last end must match the duration far more closely than the 1e-6 allowed above, so
        // that summed rounding leaves no gap at the end.
        EXPECT_DOUBLE_EQ(punch.SegmentEnd(n - 1), static_cast<float>(c.duration)) << what;
    }
}

class TweenPunchTest : public EngineTests::TweenFixture {
protected:
    void SetUp() override {
        EngineTests::TweenFixture::SetUp();
        // The builder runs inside LoadScene, which is why Target can be used on the next line.
        Rt.LoadScene("t", [this] { Target = GameObject::Create("target")->transform(); });
        Target->SetLocalPosition({3, 4, 0});
        Target->SetLocalScale({1, 1, 1});
    }
    Engine::Runtime Rt;
    Engine::Transform* Target = nullptr;
};

TEST_F(TweenPunchTest, ScaleAndPositionHitThePunchFirstAndEndWhereTheyStarted) {
    struct Case {
        const char* name;
        bool scale;
    };
    for (Case c : {Case{"scale", true}, Case{"position", false}}) {
        const Vector3 start = c.scale ? Target->localScale() : Target->localPosition();
        const Vector3 p(0.5f, -0.25f, 0);
        Tween t = c.scale ? Tweens::PunchScale(Target, p, 1.0f) : Tweens::PunchPosition(Target, p, 1.0f);
        t.SetEase(Ease::InBack); // ignored: every segment is OutQuad
        auto read = [&] { return c.scale ? Target->localScale() : Target->localPosition(); };
        // The first segment lasts 2/(n(n+1)) of the 1 s duration, which is 2/(10*11).
        const float first = 2.0f / 110.0f; // n = 10
        Step(first * 0.5f);
        // OutQuad at one half is 1 - 0.5 * 0.5 = 0.75; had InBack been taken, the value would be
        // below the start here.
        ExpectNear(read(), start + p * 0.75f, std::string(c.name) + " halfway through segment 0");
        Step(first * 0.5f);
        ExpectNear(read(), start + p, std::string(c.name) + " end of segment 0");
        // One more second on top of the first segment overruns the punch, so it has ended by now.
        // The comparison below is exact: a punch may leave no drift behind.
        Step(0.25f, 4);
        EXPECT_EQ(read(), start) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

TEST_F(TweenPunchTest, StartIsReadAfterTheDelay) {
    Tweens::PunchPosition(Target, {1, 0, 0}, 0.5f).SetDelay(0.25f);
    Step(0.125f);
    // Moved while the delay still runs. A start read at creation would bring the target back to
    // (3,4,0) instead.
    Target->SetLocalPosition({-2, 0, 0});
    Step(0.125f, 8);
    EXPECT_EQ(Target->localPosition(), Vector3(-2, 0, 0));
}

TEST_F(TweenPunchTest, NoDurationMakesNoTween) {
    // The returned handle can still be asked whether it is active, so callers need no check of the
    // duration first.
    EXPECT_FALSE(Tweens::PunchScale(Target, {1, 1, 0}, 0.0f).IsActive());
    EXPECT_FALSE(Tweens::PunchPosition(Target, {1, 1, 0}, -1.0f).IsActive());
    Step(0.25f);
    EXPECT_EQ(Target->localScale(), Vector3(1, 1, 1));
}

} // namespace
