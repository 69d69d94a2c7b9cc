/*
 * Pins the numeric behaviour of the easing curves. Ease::Evaluate is called directly with a curve,
 * an elapsed time, a duration and, where needed, an overshoot and a period, so no tween or clock
 * is involved. A table of hand values fixes points on the curves, a loop over the kinds fixes
 * their ends and clamping, and separate tests cover curves whose extra parameters change meaning:
 * back, flash and elastic.
 */
#include "platform/tweens/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Ease;

namespace {

struct EaseCase {
    Ease ease;
    // Fraction of the duration, from 0 to 1; the test multiplies it by the duration to get the
    // elapsed time.
    float u;
    float expected;
};

// Hand values of the standard curves at chosen points, with a duration of 1.
const EaseCase HandValues[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InElastic, 0.5f, -0.05288374f},
    {Ease::OutElastic, 0.5f, 0.97836626f},
    // The default overshoot cast to int is 1 flash: the same as Linear.
    {Ease::Flash, 0.3f, 0.3f},
    {Ease::Flash, 0.8f, 0.8f},
};

TEST(TweenEaseTest, HandValuesOfTheStandardCurves) {
    for (const EaseCase& c : HandValues) {
        EXPECT_NEAR(Ease::Evaluate(c.ease, c.u, 1.0f), c.expected, 2e-6f)
            << Ease::Name(c.ease) << " at " << c.u;
        // Only the ratio matters: the same point of a 2 s curve gives the same value.
        EXPECT_NEAR(Ease::Evaluate(c.ease, c.u * 2.0f, 2.0f), c.expected, 2e-6f)
            << Ease::Name(c.ease) << " over 2 s";
    }
}

TEST(TweenEaseTest, EveryCurveRunsFromZeroToOneAndClampsOutsideItsSpan) {
    // The loop relies on the kinds being numbered from 0 without gaps up to KindCount. A kind
    // added inside that range is checked here without further work, and must end at 1 with default
    // parameters.
    for (int k = 0; k < Ease::KindCount; ++k) {
        Ease ease = static_cast<Ease::Kind>(k);
        // A duration other than 1 keeps elapsed time and fraction apart: a curve that forgot to
        // divide would not reach exactly 1 at 1.5 s.
        EXPECT_NEAR(Ease::Evaluate(ease, 0.0f, 1.5f), 0.0f, 1e-6f) << Ease::Name(ease);
        EXPECT_NEAR(Ease::Evaluate(ease, 1.5f, 1.5f), 1.0f, 1e-6f) << Ease::Name(ease);
        EXPECT_NEAR(Ease::Evaluate(ease, -1.0f, 1.5f), 0.0f, 1e-6f) << Ease::Name(ease);
        EXPECT_NEAR(Ease::Evaluate(ease, 9.0f, 1.5f), 1.0f, 1e-6f) << Ease::Name(ease);
        // Here 0/0 has no ratio to evaluate, so the result must be exactly 1 and not NaN or the
        // start value.
        EXPECT_EQ(Ease::Evaluate(ease, 0.0f, 0.0f), 1.0f)
            << Ease::Name(ease) << ": a zero duration is finished";
    }
}

TEST(TweenEaseTest, OutBackPeaksAtAboutOnePointOneNearFiftyEightPercent) {
    float peak = 0.0f, at = 0.0f;
    // Samples lie 0.001 apart, much finer than the 0.01 allowed for the position of the peak.
    for (int i = 0; i <= 1000; ++i) {
        float u = static_cast<float>(i) / 1000.0f;
        float v = Ease::Evaluate(Ease::OutBack, u, 1.0f);
        if (v > peak) {
            peak = v;
            at = u;
        }
    }
    EXPECT_NEAR(peak, 1.100f, 5e-4f);
    EXPECT_NEAR(at, 0.58f, 0.01f);
    // A larger overshoot swings further.
    EXPECT_GT(Ease::Evaluate(Ease::OutBack, 0.58f, 1.0f, 3.0f), peak);
}

TEST(TweenEaseTest, FlashCountsTheOvershootAsFlashes) {
    struct FlashCase {
        float overshoot, u, expected;
    };
    // Progress times the flash count rises and falls in turns: with 2 flashes, 0.75 gives 1.5,
    // which is halfway down, so 0.5. An even count therefore ends at 0 and an odd one at 1. For
    // 3.9 the cast gives 3 and 0.5 * 3 = 1.5, again 0.5; rounding to 4 would give 2 and a value of
    // 0.
    const FlashCase cases[] = {
        {2.0f, 0.25f, 0.5f}, {2.0f, 0.5f, 1.0f},        {2.0f, 0.75f, 0.5f},
        {2.0f, 1.0f, 0.0f},  {3.0f, 1.0f / 3.0f, 1.0f}, {3.0f, 0.5f, 0.5f},
        {3.0f, 1.0f, 1.0f},  {3.9f, 0.5f, 0.5f}, // cast, not rounded
        {0.5f, 0.4f, 0.4f},                      // fewer than one flash still flashes once
    };
    for (const FlashCase& c : cases)
        EXPECT_NEAR(Ease::Evaluate(Ease::Flash, c.u, 1.0f, c.overshoot), c.expected, 1e-5f)
            << c.overshoot << " flashes at " << c.u;
}

TEST(TweenEaseTest, ElasticUsesTheOvershootAsAmplitudeAndThePeriodInSeconds) {
    // An explicit period is in seconds: over a 2 s curve, 0.6 s is the default 0.3 of the duration.
    EXPECT_NEAR(Ease::Evaluate(Ease::OutElastic, 0.7f, 2.0f, Ease::DefaultOvershoot, 0.6f),
                Ease::Evaluate(Ease::OutElastic, 0.7f, 2.0f), 1e-6f);
    // A period of 0.3 s is 0.15 of this 2 s curve, half the default share, so the value has to
    // differ.
    EXPECT_NE(Ease::Evaluate(Ease::OutElastic, 0.7f, 2.0f, Ease::DefaultOvershoot, 0.3f),
              Ease::Evaluate(Ease::OutElastic, 0.7f, 2.0f));
    // Amplitudes below 1 are raised to 1.
    EXPECT_NEAR(Ease::Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.2f),
                Ease::Evaluate(Ease::OutElastic, 0.3f, 1.0f, 1.0f), 1e-6f);
}

} // namespace
