/*
 * Checks that a board's four corner colours can be changed so that its cells stay apart for a
 * player with a colour vision deficiency. The results are measured again by SeenIndependently,
 * which paints the board, simulates the player's view and takes the smallest CIEDE2000 difference,
 * so the remapper's own report is not taken on trust. The other tests fix the limits of the
 * change: none when it is not needed, a small one when the board is nearly good enough, the same
 * one on repeated calls, and none to alpha.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "colors/BoardPainter.h"
#include "colors/Ciede2000.h"
#include "colors/CvdRemapper.h"
#include "colors/CvdSimulation.h"
#include "colors/OKLab.h"
#include "platform/math/Color.h"

using Engine::Color;
using Varnet::Colors::ColorVision;
using Varnet::Colors::CvdRemapper;
using Varnet::Gameplay::InterpolationMode;

namespace {

// A fixture board: its size in cells and the four corner colours the rest is blended from. The
// corners are written without an alpha, which leaves them opaque.
struct Board {
    const char* Name;
    int Width, Height;
    CvdRemapper::CornerColors Corners;
};

// Red against green at one lightness: the classic board a red- or green-weak player cannot read.
const Board RedGreen{
    "red-green",
    5,
    6,
    {{{0.80f, 0.35f, 0.30f}, {0.45f, 0.60f, 0.30f}, {0.75f, 0.40f, 0.40f}, {0.40f, 0.62f, 0.40f}}}};
// Blue against yellow-green: what a blue-weak player loses.
const Board BlueYellow{
    "blue-yellow",
    6,
    7,
    {{{0.35f, 0.55f, 0.85f}, {0.55f, 0.65f, 0.35f}, {0.45f, 0.50f, 0.80f}, {0.60f, 0.62f, 0.40f}}}};
// A large pastel board, the kind late segments have: small steps everywhere.
const Board Pastel{
    "pastel",
    10,
    14,
    {{{0.95f, 0.80f, 0.85f}, {0.80f, 0.85f, 0.95f}, {0.70f, 0.55f, 0.75f}, {0.55f, 0.65f, 0.70f}}}};

// What the player sees, measured without the remapper: the game's painter, the simulation, CIEDE2000.
double SeenIndependently(const Board& b, const CvdRemapper::CornerColors& corners, ColorVision vision) {
    // The buffer gets its full size before painting. The product is cast to an unsigned size, so
    // both dimensions must be positive; a negative product would become a huge count.
    std::vector<Color> cells(static_cast<std::size_t>(b.Width * b.Height));
    Varnet::Colors::BoardPainter::Paint(b.Width, b.Height, corners[0], corners[1], corners[2], corners[3],
                                        InterpolationMode::OKLab, cells);
    // The simulation runs on the painted cells, not on the corners before blending. It clamps
    // out-of-range channels, so blending four simulated corners could give different colours.
    for (Color& c : cells)
        c = Varnet::Colors::CvdSimulation::Simulate(c, vision);
    // This compares all pairs of cells, not just neighbours: 435 pairs on the 5 by 6 board and
    // 9730 on the 10 by 14 one.
    return Varnet::Colors::Ciede2000::SmallestDifference(cells);
}

// Straight-line distance in OKLab, where lightness runs from 0 to 1. Alpha plays no part, and
// equal colours give 0.
double OkDistance(const Color& a, const Color& b) {
    const auto x = Varnet::Colors::OKLab::FromColor(a), y = Varnet::Colors::OKLab::FromColor(b);
    return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.A - y.A) * (x.A - y.A) + (x.B - y.B) * (x.B - y.B));
}

TEST(CvdRemapperTest, ARemappedBoardKeepsEveryPairApartAsThatPlayerSeesIt) {
    struct Case {
        // Held by reference, which is fine because the fixture boards live at namespace scope and
        // outlast the table.
        const Board& B;
        ColorVision Vision;
        double Threshold;
    };
    const Case cases[] = {
        {RedGreen, ColorVision::Protan, 3.5},   {RedGreen, ColorVision::Deutan, 3.5},
        {BlueYellow, ColorVision::Tritan, 3.0}, {Pastel, ColorVision::Protan, 1.5},
        {Pastel, ColorVision::Deutan, 1.5},     {Pastel, ColorVision::Tritan, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.B.Name << " seen " << Varnet::Colors::ColorVisionName(c.Vision));
        // If the authored board already met the threshold, the remapper would rightly leave it
        // alone and the checks on Changed below would fail for a misleading reason.
        ASSERT_LT(SeenIndependently(c.B, c.B.Corners, c.Vision), c.Threshold)
            << "the fixture should fail as authored";
        const CvdRemapper::Result r = CvdRemapper::Remap(c.B.Width, c.B.Height, c.B.Corners,
                                                         InterpolationMode::OKLab, c.Vision, c.Threshold);
        EXPECT_TRUE(r.MeetsThreshold);
        EXPECT_TRUE(r.Changed);
        const double seen = SeenIndependently(c.B, r.Corners, c.Vision);
        EXPECT_GE(seen, c.Threshold);
        // The values may differ only by a few units in the last place, so the reported figure has
        // to belong to the returned corners and come from the same painting, simulation and
        // difference formula as used here.
        EXPECT_DOUBLE_EQ(r.SmallestSeen, seen) << "the result reports what the board really shows";
    }
}

TEST(CvdRemapperTest, NormalVisionAndBoardsThatAlreadyPassKeepTheirCorners) {
    struct Case {
        ColorVision Vision;
        double Threshold;
    };
    // Normal is never remapped, even when short; a deficiency whose view of the board already
    // reaches the threshold leaves it alone too.
    std::vector<Case> cases = {{ColorVision::Normal, 3.5}, {ColorVision::Normal, 50.0}};
    for (ColorVision vision : Varnet::Colors::Deficiencies)
        cases.push_back({vision, SeenIndependently(RedGreen, RedGreen.Corners, vision) - 0.01});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Varnet::Colors::ColorVisionName(c.Vision) << " " << c.Threshold);
        const CvdRemapper::Result r = CvdRemapper::Remap(RedGreen.Width, RedGreen.Height, RedGreen.Corners,
                                                         InterpolationMode::OKLab, c.Vision, c.Threshold);
        EXPECT_FALSE(r.Changed);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(r.Corners[k], RedGreen.Corners[k]) << "corner " << k;
        // Compared with a measurement and not with true: a board can be left unchanged under
        // normal vision and still fall short of the threshold, and the result has to say so.
        EXPECT_EQ(r.MeetsThreshold, SeenIndependently(RedGreen, RedGreen.Corners, c.Vision) >= c.Threshold);
    }
}

TEST(CvdRemapperTest, TheSameBoardGivesTheSameCornersEveryTime) {
    const auto first = CvdRemapper::Remap(Pastel.Width, Pastel.Height, Pastel.Corners,
                                          InterpolationMode::OKLab, ColorVision::Deutan, 1.5);
    const auto second = CvdRemapper::Remap(Pastel.Width, Pastel.Height, Pastel.Corners,
                                           InterpolationMode::OKLab, ColorVision::Deutan, 1.5);
    for (std::size_t k = 0; k < 4; ++k) {
        // Channels are compared as plain floats, so even a difference in the last bit fails.
        EXPECT_EQ(first.Corners[k].r, second.Corners[k].r);
        EXPECT_EQ(first.Corners[k].g, second.Corners[k].g);
        EXPECT_EQ(first.Corners[k].b, second.Corners[k].b);
    }
    // Equal counts show that the second call did as much work as the first, which leftover state
    // from the first call could change even when the corners agree.
    EXPECT_EQ(first.Evaluations, second.Evaluations);
}

// The player still solves the pattern that was authored: a board that misses by a little is
// nudged, not repainted.
TEST(CvdRemapperTest, ABoardShortByALittleIsOnlyNudged) {
    for (ColorVision vision : Varnet::Colors::Deficiencies) {
        SCOPED_TRACE(Varnet::Colors::ColorVisionName(vision));
        const double authored = SeenIndependently(Pastel, Pastel.Corners, vision);
        const auto r = CvdRemapper::Remap(Pastel.Width, Pastel.Height, Pastel.Corners,
                                          InterpolationMode::OKLab, vision, authored + 0.15);
        // The threshold lies 0.15 above what the authored corners reach, so the original board
        // cannot pass and a result that meets it must have changed something.
        ASSERT_TRUE(r.MeetsThreshold);
        ASSERT_TRUE(r.Changed);
        // 0.12 is an eighth of the lightness range; a quarter turn of these pastels moves them further.
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_LT(OkDistance(r.Corners[k], Pastel.Corners[k]), 0.12) << "corner " << k;
    }
}

TEST(CvdRemapperTest, CornersKeepTheirAlpha) {
    CvdRemapper::CornerColors corners = RedGreen.Corners;
    // One corner differs from the rest, so an alpha that was reset, or copied from another corner,
    // would show.
    corners[1].a = 0.5f;
    const auto r = CvdRemapper::Remap(RedGreen.Width, RedGreen.Height, corners, InterpolationMode::OKLab,
                                      ColorVision::Deutan, 3.5);
    // Without a change the alphas would be kept trivially. This is the red-green case that the
    // first test also remaps, so a change is expected.
    ASSERT_TRUE(r.Changed);
    EXPECT_EQ(r.Corners[0].a, 1.0f);
    EXPECT_EQ(r.Corners[1].a, 0.5f);
}

// Both entry points must reject bad sizes themselves: a zero width goes to Remap and a negative
// height to Paint.
TEST(CvdRemapperTest, ABoardWithoutCellsIsRefused) {
    EXPECT_THROW(
        CvdRemapper::Remap(0, 4, RedGreen.Corners, InterpolationMode::OKLab, ColorVision::Protan, 1.0),
        std::invalid_argument);
    EXPECT_THROW(CvdRemapper::Paint(3, -1, RedGreen.Corners, InterpolationMode::OKLab),
                 std::invalid_argument);
}

} // namespace
