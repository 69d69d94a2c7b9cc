/*
 * Checks conversions between RGB, HSV and HSL against tables of reference values, then checks HSL
 * again by converting a grid of colours there and back. Hues are fractions of a full turn, so 240
 * degrees is 0.6666667. The tables drive the RGB-to-HSV, RGB-to-HSL and HSV-to-RGB tests row by
 * row, and the last test calls the HSL channel helper directly to reach its wrap and its segments.
 * Alpha is not part of HSV or HSL, so the tests also pin down what happens to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "colors/ColorConversions.h"
#include "platform/math/Color.h"

using Engine::Color;
using Varnet::Colors::ColorConversions;

namespace {

// One RGB input with its expected HSV and HSL forms, all in the range 0 to 1. For (0.2, 0.6, 1)
// the largest channel is 1 and the smallest 0.2, so V is 1 and HSV saturation is 0.8 / 1 = 0.8.
// Blue is largest, so the hue is (4 + (0.2 - 0.6) / 0.8) / 6 = 0.5833333.
struct RgbReference {
    float R, G, B;
    float HsvH, HsvS, HsvV;
    // L is the mean of the largest and smallest channel, and the saturation formula depends on
    // which half L falls in. (0.6, 0.2, 0.2) has L 0.4 and S 0.4 / 0.8 = 0.5; (0.2, 0.6, 1) has L
    // 0.6 and S 0.8 / (2 - 1.2) = 1. The hue is the same as in HSV.
    float HslH, HslS, HslL;
};

// Expected values from Python's colorsys (double precision) over every mix of {0, 0.2, 0.6, 1}:
// greys, black, white, channel ties and both HSL lightness branches.
constexpr RgbReference RgbGrid[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.2f, 0.6666667f, 1.0f, 0.2f, 0.6666667f, 1.0f, 0.1f},
    {0.0f, 0.0f, 0.6f, 0.6666667f, 1.0f, 0.6f, 0.6666667f, 1.0f, 0.3f},
    {0.0f, 0.0f, 1.0f, 0.6666667f, 1.0f, 1.0f, 0.6666667f, 1.0f, 0.5f},
    {0.0f, 0.2f, 0.0f, 0.3333333f, 1.0f, 0.2f, 0.3333333f, 1.0f, 0.1f},
    {0.0f, 0.2f, 0.2f, 0.5f, 1.0f, 0.2f, 0.5f, 1.0f, 0.1f},
    {0.0f, 0.2f, 0.6f, 0.6111111f, 1.0f, 0.6f, 0.6111111f, 1.0f, 0.3f},
    {0.0f, 0.2f, 1.0f, 0.6333333f, 1.0f, 1.0f, 0.6333333f, 1.0f, 0.5f},
    {0.0f, 0.6f, 0.0f, 0.3333333f, 1.0f, 0.6f, 0.3333333f, 1.0f, 0.3f},
    {0.0f, 0.6f, 0.2f, 0.3888889f, 1.0f, 0.6f, 0.3888889f, 1.0f, 0.3f},
    {0.0f, 0.6f, 0.6f, 0.5f, 1.0f, 0.6f, 0.5f, 1.0f, 0.3f},
    {0.0f, 0.6f, 1.0f, 0.5666667f, 1.0f, 1.0f, 0.5666667f, 1.0f, 0.5f},
    {0.0f, 1.0f, 0.0f, 0.3333333f, 1.0f, 1.0f, 0.3333333f, 1.0f, 0.5f},
    {0.0f, 1.0f, 0.2f, 0.3666667f, 1.0f, 1.0f, 0.3666667f, 1.0f, 0.5f},
    {0.0f, 1.0f, 0.6f, 0.4333333f, 1.0f, 1.0f, 0.4333333f, 1.0f, 0.5f},
    {0.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.5f, 1.0f, 0.5f},
    {0.2f, 0.0f, 0.0f, 0.0f, 1.0f, 0.2f, 0.0f, 1.0f, 0.1f},
    {0.2f, 0.0f, 0.2f, 0.8333333f, 1.0f, 0.2f, 0.8333333f, 1.0f, 0.1f},
    {0.2f, 0.0f, 0.6f, 0.7222222f, 1.0f, 0.6f, 0.7222222f, 1.0f, 0.3f},
    {0.2f, 0.0f, 1.0f, 0.7f, 1.0f, 1.0f, 0.7f, 1.0f, 0.5f},
    {0.2f, 0.2f, 0.0f, 0.1666667f, 1.0f, 0.2f, 0.1666667f, 1.0f, 0.1f},
    {0.2f, 0.2f, 0.2f, 0.0f, 0.0f, 0.2f, 0.0f, 0.0f, 0.2f},
    {0.2f, 0.2f, 0.6f, 0.6666667f, 0.6666667f, 0.6f, 0.6666667f, 0.5f, 0.4f},
    {0.2f, 0.2f, 1.0f, 0.6666667f, 0.8f, 1.0f, 0.6666667f, 1.0f, 0.6f},
    {0.2f, 0.6f, 0.0f, 0.2777778f, 1.0f, 0.6f, 0.2777778f, 1.0f, 0.3f},
    {0.2f, 0.6f, 0.2f, 0.3333333f, 0.6666667f, 0.6f, 0.3333333f, 0.5f, 0.4f},
    {0.2f, 0.6f, 0.6f, 0.5f, 0.6666667f, 0.6f, 0.5f, 0.5f, 0.4f},
    {0.2f, 0.6f, 1.0f, 0.5833333f, 0.8f, 1.0f, 0.5833333f, 1.0f, 0.6f},
    {0.2f, 1.0f, 0.0f, 0.3f, 1.0f, 1.0f, 0.3f, 1.0f, 0.5f},
    {0.2f, 1.0f, 0.2f, 0.3333333f, 0.8f, 1.0f, 0.3333333f, 1.0f, 0.6f},
    {0.2f, 1.0f, 0.6f, 0.4166667f, 0.8f, 1.0f, 0.4166667f, 1.0f, 0.6f},
    {0.2f, 1.0f, 1.0f, 0.5f, 0.8f, 1.0f, 0.5f, 1.0f, 0.6f},
    {0.6f, 0.0f, 0.0f, 0.0f, 1.0f, 0.6f, 0.0f, 1.0f, 0.3f},
    {0.6f, 0.0f, 0.2f, 0.9444444f, 1.0f, 0.6f, 0.9444444f, 1.0f, 0.3f},
    {0.6f, 0.0f, 0.6f, 0.8333333f, 1.0f, 0.6f, 0.8333333f, 1.0f, 0.3f},
    {0.6f, 0.0f, 1.0f, 0.7666667f, 1.0f, 1.0f, 0.7666667f, 1.0f, 0.5f},
    {0.6f, 0.2f, 0.0f, 0.0555556f, 1.0f, 0.6f, 0.0555556f, 1.0f, 0.3f},
    {0.6f, 0.2f, 0.2f, 0.0f, 0.6666667f, 0.6f, 0.0f, 0.5f, 0.4f},
    {0.6f, 0.2f, 0.6f, 0.8333333f, 0.6666667f, 0.6f, 0.8333333f, 0.5f, 0.4f},
    {0.6f, 0.2f, 1.0f, 0.75f, 0.8f, 1.0f, 0.75f, 1.0f, 0.6f},
    {0.6f, 0.6f, 0.0f, 0.1666667f, 1.0f, 0.6f, 0.1666667f, 1.0f, 0.3f},
    {0.6f, 0.6f, 0.2f, 0.1666667f, 0.6666667f, 0.6f, 0.1666667f, 0.5f, 0.4f},
    {0.6f, 0.6f, 0.6f, 0.0f, 0.0f, 0.6f, 0.0f, 0.0f, 0.6f},
    {0.6f, 0.6f, 1.0f, 0.6666667f, 0.4f, 1.0f, 0.6666667f, 1.0f, 0.8f},
    {0.6f, 1.0f, 0.0f, 0.2333333f, 1.0f, 1.0f, 0.2333333f, 1.0f, 0.5f},
    {0.6f, 1.0f, 0.2f, 0.25f, 0.8f, 1.0f, 0.25f, 1.0f, 0.6f},
    {0.6f, 1.0f, 0.6f, 0.3333333f, 0.4f, 1.0f, 0.3333333f, 1.0f, 0.8f},
    {0.6f, 1.0f, 1.0f, 0.5f, 0.4f, 1.0f, 0.5f, 1.0f, 0.8f},
    {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.5f},
    {1.0f, 0.0f, 0.2f, 0.9666667f, 1.0f, 1.0f, 0.9666667f, 1.0f, 0.5f},
    {1.0f, 0.0f, 0.6f, 0.9f, 1.0f, 1.0f, 0.9f, 1.0f, 0.5f},
    {1.0f, 0.0f, 1.0f, 0.8333333f, 1.0f, 1.0f, 0.8333333f, 1.0f, 0.5f},
    {1.0f, 0.2f, 0.0f, 0.0333333f, 1.0f, 1.0f, 0.0333333f, 1.0f, 0.5f},
    {1.0f, 0.2f, 0.2f, 0.0f, 0.8f, 1.0f, 0.0f, 1.0f, 0.6f},
    {1.0f, 0.2f, 0.6f, 0.9166667f, 0.8f, 1.0f, 0.9166667f, 1.0f, 0.6f},
    {1.0f, 0.2f, 1.0f, 0.8333333f, 0.8f, 1.0f, 0.8333333f, 1.0f, 0.6f},
    {1.0f, 0.6f, 0.0f, 0.1f, 1.0f, 1.0f, 0.1f, 1.0f, 0.5f},
    {1.0f, 0.6f, 0.2f, 0.0833333f, 0.8f, 1.0f, 0.0833333f, 1.0f, 0.6f},
    {1.0f, 0.6f, 0.6f, 0.0f, 0.4f, 1.0f, 0.0f, 1.0f, 0.8f},
    {1.0f, 0.6f, 1.0f, 0.8333333f, 0.4f, 1.0f, 0.8333333f, 1.0f, 0.8f},
    {1.0f, 1.0f, 0.0f, 0.1666667f, 1.0f, 1.0f, 0.1666667f, 1.0f, 0.5f},
    {1.0f, 1.0f, 0.2f, 0.1666667f, 0.8f, 1.0f, 0.1666667f, 1.0f, 0.6f},
    {1.0f, 1.0f, 0.6f, 0.1666667f, 0.4f, 1.0f, 0.1666667f, 1.0f, 0.8f},
    {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f},
};

TEST(ColorConversionsTest, RgbToHsvAndHslMatchReference) {
    for (const RgbReference& c : RgbGrid) {
        // Names the input colour in a failure message, since the expectations below show only the
        // single value that differed.
        SCOPED_TRACE(testing::Message() << "rgb " << c.R << ", " << c.G << ", " << c.B);
        // Alpha must not affect either conversion.
        const Color color{c.R, c.G, c.B, 0.3f};

        // No expected value is negative, so an output that the call leaves unwritten fails its
        // check.
        float h = -1.0f, s = -1.0f, v = -1.0f;
        Color::RGBToHSV(color, h, s, v);
        EXPECT_NEAR(h, c.HsvH, 1e-6f);
        EXPECT_NEAR(s, c.HsvS, 1e-6f);
        EXPECT_NEAR(v, c.HsvV, 1e-6f);

        // HSL comes back as a struct, while HSV is written through reference parameters.
        const ColorConversions::HSL hsl = ColorConversions::ColortoHSL(color);
        EXPECT_NEAR(hsl.h, c.HslH, 1e-6f);
        EXPECT_NEAR(hsl.s, c.HslS, 1e-6f);
        EXPECT_NEAR(hsl.l, c.HslL, 1e-6f);
    }
}

struct HsvReference {
    float H, S, V;
    float R, G, B;
};

// From colorsys.hsv_to_rgb: each sixth of the hue circle, hue 1 wrapping to red, grey and black.
constexpr HsvReference HsvGrid[] = {
    {0.0f, 0.5f, 0.4f, 0.4f, 0.2f, 0.2f},  {0.0f, 0.5f, 1.0f, 1.0f, 0.5f, 0.5f},
    {0.0f, 1.0f, 0.4f, 0.4f, 0.0f, 0.0f},  {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},
    {0.1f, 0.5f, 0.4f, 0.4f, 0.32f, 0.2f}, {0.1f, 0.5f, 1.0f, 1.0f, 0.8f, 0.5f},
    {0.1f, 1.0f, 0.4f, 0.4f, 0.24f, 0.0f}, {0.1f, 1.0f, 1.0f, 1.0f, 0.6f, 0.0f},
    {0.3f, 0.5f, 0.4f, 0.24f, 0.4f, 0.2f}, {0.3f, 0.5f, 1.0f, 0.6f, 1.0f, 0.5f},
    {0.3f, 1.0f, 0.4f, 0.08f, 0.4f, 0.0f}, {0.3f, 1.0f, 1.0f, 0.2f, 1.0f, 0.0f},
    {0.4f, 0.5f, 0.4f, 0.2f, 0.4f, 0.28f}, {0.4f, 0.5f, 1.0f, 0.5f, 1.0f, 0.7f},
    {0.4f, 1.0f, 0.4f, 0.0f, 0.4f, 0.16f}, {0.4f, 1.0f, 1.0f, 0.0f, 1.0f, 0.4f},
    {0.5f, 0.5f, 0.4f, 0.2f, 0.4f, 0.4f},  {0.5f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f},
    {0.5f, 1.0f, 0.4f, 0.0f, 0.4f, 0.4f},  {0.5f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {0.7f, 0.5f, 0.4f, 0.24f, 0.2f, 0.4f}, {0.7f, 0.5f, 1.0f, 0.6f, 0.5f, 1.0f},
    {0.7f, 1.0f, 0.4f, 0.08f, 0.0f, 0.4f}, {0.7f, 1.0f, 1.0f, 0.2f, 0.0f, 1.0f},
    {0.9f, 0.5f, 0.4f, 0.4f, 0.2f, 0.32f}, {0.9f, 0.5f, 1.0f, 1.0f, 0.5f, 0.8f},
    {0.9f, 1.0f, 0.4f, 0.4f, 0.0f, 0.24f}, {0.9f, 1.0f, 1.0f, 1.0f, 0.0f, 0.6f},
    {1.0f, 0.5f, 0.4f, 0.4f, 0.2f, 0.2f},  {1.0f, 0.5f, 1.0f, 1.0f, 0.5f, 0.5f},
    {1.0f, 1.0f, 0.4f, 0.4f, 0.0f, 0.0f},  {1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},
    {0.3f, 0.0f, 0.7f, 0.7f, 0.7f, 0.7f},  {0.6f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
};

TEST(ColorConversionsTest, HsvToRgbMatchesReference) {
    for (const HsvReference& c : HsvGrid) {
        SCOPED_TRACE(testing::Message() << "hsv " << c.H << ", " << c.S << ", " << c.V);
        const Color color = Color::HSVToRGB(c.H, c.S, c.V);
        EXPECT_NEAR(color.r, c.R, 1e-6f);
        EXPECT_NEAR(color.g, c.G, 1e-6f);
        EXPECT_NEAR(color.b, c.B, 1e-6f);
        // HSV carries no alpha, so the result must be opaque. The comparison is exact because 1 is
        // set, not computed from the input.
        EXPECT_EQ(color.a, 1.0f);
    }
}

// Needs no reference table: the 11 * 11 * 11 colours are their own expected values. It can only
// show that the two HSL conversions undo each other, so the table test is still needed to show
// that the HSL values in between are right.
TEST(ColorConversionsTest, HslRoundTripRestoresColourWithAlphaOne) {
    // Counting in whole tenths and dividing keeps the steps from drifting, so 10 gives exactly
    // 1.0.
    for (int r = 0; r <= 10; ++r) {
        for (int g = 0; g <= 10; ++g) {
            for (int b = 0; b <= 10; ++b) {
                // The alpha differs from 1 so that the check on the way back can tell a fresh
                // alpha of 1 from one that was carried through.
                const Color color{r / 10.0f, g / 10.0f, b / 10.0f, 0.25f};
                const Color back = ColorConversions::HSLtoColor(ColorConversions::ColortoHSL(color));
                SCOPED_TRACE(testing::Message() << "rgb " << color.r << ", " << color.g << ", " << color.b);
                // The tolerance is twice that of the table tests, as the rounding of two
                // conversions can add up here.
                EXPECT_NEAR(back.r, color.r, 2e-6f);
                EXPECT_NEAR(back.g, color.g, 2e-6f);
                EXPECT_NEAR(back.b, color.b, 2e-6f);
                EXPECT_EQ(back.a, 1.0f);
            }
        }
    }
}

TEST(ColorConversionsTest, HueToRgbWrapsOnceAndPicksItsSegment) {
    // X is a hue in turns that may lie up to one turn outside 0 to 1, and Expected is the channel
    // value there. The second row of cases holds the first row's hues moved by a whole turn,
    // except the last: -0.9 becomes 0.1, 1.3 becomes 0.3 and -0.4 becomes 0.6.
    struct Case {
        float X, Expected;
    };
    // m1 = 0.2, m2 = 0.8: rising ramp below 1/6, m2 up to 1/2, falling ramp up to 2/3, m1 after.
    constexpr Case Cases[] = {
        {0.1f, 0.56f},  {0.3f, 0.8f}, {0.6f, 0.44f},  {0.9f, 0.2f},
        {-0.9f, 0.56f}, {1.3f, 0.8f}, {-0.4f, 0.44f}, {1.0f, 0.2f},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.X);
        // For x = 0.1 the rising ramp gives 0.2 + 0.6 * 6 * 0.1 = 0.56, and for x = 0.6 the
        // falling ramp gives 0.2 + 0.6 * 6 * (2/3 - 0.6) = 0.44. At x = 1 the answer is 0.2
        // whether or not the hue is wrapped to 0.
        EXPECT_NEAR(ColorConversions::HUEtoRGB(0.2f, 0.8f, c.X), c.Expected, 1e-6f);
    }
}

} // namespace
