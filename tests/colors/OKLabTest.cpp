/*
 * Checks the OKLab conversion against reference values and then relies on it in both directions:
 * colours must survive a round trip, and blends must hit their ends. Results are opaque whatever
 * alpha went in, and Lab values that no sRGB colour can show are clamped into range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "colors/OKLab.h"
#include "platform/math/Color.h"

using Engine::Color;
using Varnet::Colors::OKLab;

namespace {

TEST(OKLabTest, ConvertsToPublishedValues) {
    // For the grey 0.02 the linear value is 0.02 / 12.92 = 0.001548, whose cube root is 0.1156793.
    // Greys have no colour component, so A and B are 0.
    struct Case {
        Color Rgb;
        double L, A, B;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f, 1.0f}, 1.0, 0.0, 0.0},
        {{0.0f, 0.0f, 0.0f, 1.0f}, 0.0, 0.0, 0.0},
        {{1.0f, 0.0f, 0.0f, 1.0f}, 0.6279554, 0.2248631, 0.1258463},
        {{0.0f, 1.0f, 0.0f, 1.0f}, 0.8664396, -0.2338876, 0.1794985},
        {{0.0f, 0.0f, 1.0f, 1.0f}, 0.4520137, -0.0324570, -0.3115281},
        // A grey's lightness is the cube root of its linear value; 0.02 sits on the linear toe.
        {{0.02f, 0.02f, 0.02f, 1.0f}, 0.1156793, 0.0, 0.0},
        {{0.5f, 0.5f, 0.5f, 1.0f}, 0.5981807, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rgb " << c.Rgb.r << ", " << c.Rgb.g << ", " << c.Rgb.b);
        const OKLab::Lab lab = OKLab::FromColor(c.Rgb);
        EXPECT_NEAR(lab.L, c.L, 1e-6);
        EXPECT_NEAR(lab.A, c.A, 1e-6);
        EXPECT_NEAR(lab.B, c.B, 1e-6);
    }
}

TEST(OKLabTest, RoundTripAndSelfLerpReturnTheColour) {
    for (int r = 0; r <= 5; ++r) {
        for (int g = 0; g <= 5; ++g) {
            for (int b = 0; b <= 5; ++b) {
                // Alpha has to be 1 here because both ToColor and Lerp return opaque colours;
                // another value would break the equality.
                const Color c{r / 5.0f, g / 5.0f, b / 5.0f, 1.0f};
                SCOPED_TRACE(testing::Message() << "rgb " << c.r << ", " << c.g << ", " << c.b);
                EXPECT_EQ(OKLab::ToColor(OKLab::FromColor(c)), c);
                for (float t : {0.0f, 0.37f, 1.0f})
                    EXPECT_EQ(OKLab::Lerp(c, c, t), c);
            }
        }
    }
}

TEST(OKLabTest, LerpClampsTAndGivesAlphaOne) {
    const Color a{0.9f, 0.1f, 0.2f, 0.5f}, b{0.1f, 0.4f, 0.8f, 0.25f};
    // A t of -1 counts as 0 and a t of 2 as 1, so the ends come back instead of a colour beyond
    // them.
    EXPECT_EQ(OKLab::Lerp(a, b, -1.0f), a.WithAlpha(1.0f));
    EXPECT_EQ(OKLab::Lerp(a, b, 2.0f), b.WithAlpha(1.0f));
}

TEST(OKLabTest, OutOfGamutLabIsClampedIntoRange) {
    // Two strongly coloured values, then one lighter than white and one darker than black.
    const OKLab::Lab extremes[] = {{0.5, 0.4, 0.0}, {0.9, -0.4, 0.3}, {1.2, 0.0, 0.0}, {-0.1, 0.0, 0.0}};
    for (const OKLab::Lab& lab : extremes) {
        const Color c = OKLab::ToColor(lab);
        for (float channel : {c.r, c.g, c.b}) {
            // Comparisons with NaN are false, so a channel that became NaN, such as from a root of
            // a negative number, fails here too.
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
        EXPECT_EQ(c.a, 1.0f);
    }
}

} // namespace
