/*
 * Checks how the canvas scale is derived from the screen size, first as plain arithmetic on a
 * scaler with no canvas and then on a live one. A table of screens runs through the automatic
 * choice of match, comparing the match, the scale and the canvas size that results. A second table
 * sets the match by hand and tests the blend between the two ratios. The last test resizes the
 * screen and reads an anchored rect back after a frame, once the canvas has followed.
 */
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A match of 0 takes width / 1080 as the scale and 1 takes height / 1920. The smaller ratio is the
// one that fits: 1170 x 2532 gives 1.083 and 1.319, so the match is 0. Where both are equal, as on
// 1080 x 1920, 1 is expected.
struct ScreenCase {
    int width, height;
    float match; // the one FitReference picks
    float scale; // screen pixels per canvas unit
    float canvasWidth, canvasHeight;
};

class CanvasScalerScreens : public ::testing::TestWithParam<ScreenCase> {};

// Phones taller than 9:16 match the width, tablets and landscape windows the height: the
// 1080×1920 reference area is always wholly on screen.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerScreens,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f, 1.0f, 1080.0f, 1920.0f},
                                           ScreenCase{540, 960, 1.0f, 0.5f, 1080.0f, 1920.0f},
                                           ScreenCase{1170, 2532, 0.0f, 1170.0f / 1080.0f, 1080.0f,
                                                      2337.2307f},
                                           ScreenCase{1536, 2048, 1.0f, 2048.0f / 1920.0f, 1440.0f, 1920.0f},
                                           ScreenCase{1920, 1080, 1.0f, 0.5625f, 3413.3333f, 1920.0f}));

TEST_P(CanvasScalerScreens, FitReferenceKeepsTheWholeReferenceAreaOnScreen) {
    const ScreenCase& c = GetParam();
    CanvasScaler scaler;
    EXPECT_FLOAT_EQ(scaler.MatchFor(c.width, c.height), c.match);
    float scale = scaler.ScaleFor(c.width, c.height);
    EXPECT_NEAR(scale, c.scale, 1e-5f);
    EXPECT_NEAR(static_cast<float>(c.width) / scale, c.canvasWidth, 0.01f);
    EXPECT_NEAR(static_cast<float>(c.height) / scale, c.canvasHeight, 0.01f);
    EXPECT_GE(static_cast<float>(c.width) / scale, 1080.0f - 0.01f);
    EXPECT_GE(static_cast<float>(c.height) / scale, 1920.0f - 0.01f);
}

// The scale is (w / 1080)^(1 - match) * (h / 1920)^match. For 1170 x 2532 at 0.5 that is the
// square root of 1.0833 * 1.3188, about 1.195.
TEST(CanvasScalerFormula, FixedMatchBlendsTheLogarithmsOfBothRatios) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1170, 2532, 0.0f, 1170.0f / 1080.0f},
        {1170, 2532, 1.0f, 2532.0f / 1920.0f},
        {1170, 2532, 0.5f, std::sqrt((1170.0f / 1080.0f) * (2532.0f / 1920.0f))},
        {1920, 1080, 0.25f, std::pow(1920.0f / 1080.0f, 0.75f) * std::pow(1080.0f / 1920.0f, 0.25f)},
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.SetMode(CanvasScaler::Mode::FixedMatch);
        scaler.SetMatch(c.match);
        EXPECT_NEAR(scaler.ScaleFor(c.w, c.h), c.scale, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
    }
}

class CanvasScalerOnCanvas : public UiTests::UiFixture {};

TEST_F(CanvasScalerOnCanvas, TheCanvasFollowsTheScreenAndItsChildrenStayAnchored) {
    CanvasObject->AddComponent<CanvasScaler>();
    RectTransform* corner = MakeRect("TopRight", nullptr, {1, 1}, {100, 100}, {-50, -50});
    Screen::SetSize(540, 960);
    Frames(1);
    EXPECT_FLOAT_EQ(MainCanvas->scaleFactor(), 0.5f);
    // At scale 0.5 the 100-unit square covers 50 pixels. Its centre, 50 units in from the corner,
    // lies 25 pixels in, so the square still touches both edges.
    Rect r = corner->screenRect();
    EXPECT_NEAR(r.x, 540 - 50, 1e-3);
    EXPECT_NEAR(r.y, 960 - 50, 1e-3);
    EXPECT_NEAR(r.width, 50, 1e-3);

    Screen::SetSize(1170, 2532);
    Frames(1);
    r = corner->screenRect();
    EXPECT_NEAR(r.xMax(), 1170, 1e-2);
    EXPECT_NEAR(r.yMax(), 2532, 1e-2);
    EXPECT_NEAR(r.width, 100 * 1170.0f / 1080.0f, 1e-3);
}

} // namespace
