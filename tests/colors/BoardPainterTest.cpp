/*
 * Tests how BoardPainter fills a row-major grid of cells from four corner colours. Cells start
 * with a known earlier colour, so a test can tell a painted cell from one left alone. The
 * parameterized tests state what holds in all four listed modes; the others work through RGB and
 * HSV values, a transparent corner, an unknown mode and wrong sizes. Results of blending are
 * compared with a small tolerance, copied colours exactly. The transparent corner test also
 * redirects the global log and restores it before checking.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "colors/BoardPainter.h"
#include "colors/InterpolationMode.h"
#include "platform/core/Debug.h"
#include "platform/math/Color.h"

using Engine::Color;
using Varnet::Colors::BoardPainter;
using Varnet::Gameplay::InterpolationMode;

namespace Varnet::Gameplay {
// Has to sit in the enum's own namespace, where GoogleTest finds it by argument-dependent lookup
// when it prints a parameter.
void PrintTo(InterpolationMode mode, std::ostream* os) {
    *os << static_cast<int>(mode);
}
} // namespace Varnet::Gameplay

namespace {

void ExpectNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// For colours that must come through unchanged. A corner converted to another colour space and
// back could differ in its last bits, which this would catch.
void ExpectExact(const Color& actual, const Color& expected) {
    EXPECT_EQ(actual.r, expected.r);
    EXPECT_EQ(actual.g, expected.g);
    EXPECT_EQ(actual.b, expected.b);
    EXPECT_EQ(actual.a, expected.a);
}

// Sprites come in with some earlier colour that painting must replace (or, on failure, keep).
constexpr Color Stale{0.3f, 0.3f, 0.3f, 0.2f};

class BoardPainterModeTest : public testing::TestWithParam<InterpolationMode> {};

TEST_P(BoardPainterModeTest, CornersCarryExactlyTheirColours) {
    const Color tl{0.9f, 0.2f, 0.1f, 0.5f}, tr{0.1f, 0.8f, 0.3f, 0.75f};
    const Color bl{0.2f, 0.3f, 0.9f, 1.0f}, br{1.0f, 1.0f, 0.2f, 0.25f};
    struct Size {
        int W, H;
    };
    // The 2x2 board is nothing but corners, and 2x6 has no columns between its sides.
    for (const Size size : {Size{2, 2}, Size{5, 4}, Size{2, 6}}) {
        SCOPED_TRACE(testing::Message() << size.W << "x" << size.H);
        std::vector<Color> cells(static_cast<std::size_t>(size.W * size.H), Stale);
        BoardPainter::Paint(size.W, size.H, tl, tr, bl, br, GetParam(), cells);
        const std::size_t w = static_cast<std::size_t>(size.W);
        ExpectExact(cells.front(), tl);
        ExpectExact(cells[w - 1], tr);
        // The first cell of the last row: on the 5x4 board 20 - 5 = 15.
        ExpectExact(cells[cells.size() - w], bl);
        ExpectExact(cells.back(), br);
    }
}

// One corner has alpha 0.5 and the other three have 1. If alpha were blended like the colour
// channels, the neighbours of cell 0 would fall below 1.
TEST_P(BoardPainterModeTest, CornerAlphaStaysInItsOwnCell) {
    const Color tl{0.9f, 0.2f, 0.1f, 0.5f}, tr{0.1f, 0.8f, 0.3f, 1.0f};
    const Color bl{0.2f, 0.3f, 0.9f, 1.0f}, br{1.0f, 1.0f, 0.2f, 1.0f};
    std::vector<Color> cells(12, Stale);
    BoardPainter::Paint(4, 3, tl, tr, bl, br, GetParam(), cells);
    EXPECT_EQ(cells[0].a, 0.5f);
    for (std::size_t k = 1; k < cells.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "cell " << k);
        EXPECT_EQ(cells[k].a, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BoardPainterModeTest,
                         testing::Values(InterpolationMode::RGB, InterpolationMode::HSL,
                                         InterpolationMode::HSV, InterpolationMode::OKLab),
                         [](const testing::TestParamInfo<InterpolationMode>& paramInfo) {
                             // The returned text becomes part of the test name, so it has to be
                             // unique and made of letters, digits or underscores.
                             switch (paramInfo.param) {
                             case InterpolationMode::RGB:
                                 return std::string("RGB");
                             case InterpolationMode::HSL:
                                 return std::string("HSL");
                             case InterpolationMode::HSV:
                                 return std::string("HSV");
                             case InterpolationMode::OKLab:
                                 return std::string("OKLab");
                             }
                             return std::string("Unknown");
                         });

// A non-square board catches swapped rows and columns; one with more than three rows or columns
// catches a side painted the wrong way round (with three, its middle cell is the same either way).
TEST(BoardPainterTest, RgbBoardIsBilinearBetweenCorners) {
    // Blue is present in one corner alone, so it grows with the product of both directions: on the
    // 5x4 board, row 1, column 1 gets 0.4 * 1/3 * 1/4, about 0.033.
    const Color tl{0.0f, 0.0f, 0.0f, 1.0f}, tr{0.6f, 0.0f, 0.0f, 1.0f};
    const Color bl{0.0f, 0.8f, 0.0f, 1.0f}, br{0.6f, 0.8f, 0.4f, 1.0f};
    struct Size {
        int W, H;
    };
    for (const Size size : {Size{4, 3}, Size{3, 5}, Size{5, 4}}) {
        const int W = size.W, H = size.H;
        std::vector<Color> cells(static_cast<std::size_t>(W * H), Stale);
        BoardPainter::Paint(W, H, tl, tr, bl, br, InterpolationMode::RGB, cells);
        for (int row = 0; row < H; ++row) {
            // Dividing by H - 1 puts the first row at 0 and the last at exactly 1; it needs at
            // least two rows, which every listed size has.
            const float down = static_cast<float>(row) / static_cast<float>(H - 1);
            for (int col = 0; col < W; ++col) {
                SCOPED_TRACE(testing::Message() << W << "x" << H << " row " << row << " col " << col);
                const float across = static_cast<float>(col) / static_cast<float>(W - 1);
                // Blends down both sides and then across. For plain RGB the other order would give
                // the same values, so this test does not pin the order down.
                const Color expected =
                    Color::Lerp(Color::Lerp(tl, bl, down), Color::Lerp(tr, br, down), across);
                ExpectNear(cells[static_cast<std::size_t>(row * W + col)], expected);
            }
        }
    }
}

// In HSV the order matters: rows blend between the painted side columns, so the centre is the
// blend of yellow and violet (hue 345), not of magenta and azure (hue 255).
TEST(BoardPainterTest, HsvRowsBlendBetweenSideColumns) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f}, blue{0.0f, 0.0f, 1.0f, 1.0f};
    const Color green{0.0f, 1.0f, 0.0f, 1.0f}, magenta{1.0f, 0.0f, 1.0f, 1.0f};
    std::vector<Color> cells(9, Stale);
    BoardPainter::Paint(3, 3, red, blue, green, magenta, InterpolationMode::HSV, cells);
    // Hue takes the shorter way round: red (0) and blue (240) meet at 300, magenta. The left side
    // gives 60 and the right side 270, which are 150 apart through 0, so the centre lands on 345.
    const Color expected[9] = {
        red,
        magenta,
        blue,
        {1.0f, 1.0f, 0.0f, 1.0f},
        {1.0f, 0.0f, 0.25f, 1.0f},
        {0.5f, 0.0f, 1.0f, 1.0f},
        green,
        {0.0f, 0.5f, 1.0f, 1.0f},
        magenta,
    };
    for (std::size_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(testing::Message() << "cell " << k);
        ExpectNear(cells[k], expected[k]);
    }
}

TEST(BoardPainterTest, TransparentCornerLeavesItsLinesUnpainted) {
    std::vector<std::string> lines;
    // Remembered so that it can be put back; info output is then switched on for the lines this
    // test counts.
    const bool infoWasEnabled = Engine::Debug::InfoEnabled();
    Engine::Debug::SetInfoEnabled(true);
    Engine::Debug::SetStderrEnabled(false);
    // The sink holds a reference to lines and must be removed before this function returns.
    Engine::Debug::Sink previous = Engine::Debug::SetSink(
        [&lines](Engine::LogLevel, const std::string& line) { lines.push_back(line); });

    const Color sprite{0.3f, 0.3f, 0.3f, 1.0f};
    const Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    const Color red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f}, blue{0.0f, 0.0f, 1.0f, 1.0f};
    std::vector<Color> cells(9, sprite);
    BoardPainter::Paint(3, 3, clear, red, green, blue, InterpolationMode::RGB, cells);

    // Comes before the checks because a failed ASSERT leaves the function at once and would
    // otherwise keep a sink that points at a dead vector.
    Engine::Debug::SetSink(previous);
    Engine::Debug::SetStderrEnabled(true);
    Engine::Debug::SetInfoEnabled(infoWasEnabled);

    // The left column, the top row and row 0 each refuse to paint; the rest is painted as usual.
    const Color expected[9] = {
        clear,
        sprite,
        red,
        sprite,
        {0.4f, 0.15f, 0.4f, 1.0f},
        {0.5f, 0.0f, 0.5f, 1.0f},
        green,
        {0.0f, 0.5f, 0.5f, 1.0f},
        blue,
    };
    for (std::size_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(testing::Message() << "cell " << k);
        ExpectNear(cells[k], expected[k]);
    }
    // Checked before the texts, so a missing or extra message shows up as a wrong count.
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line, "Array of color should have first and last element already painted!");
    }
}

TEST(BoardPainterTest, ModeWithoutPainterSetsOnlyTheCorners) {
    const Color tl{0.9f, 0.2f, 0.1f, 1.0f}, tr{0.1f, 0.8f, 0.3f, 1.0f};
    const Color bl{0.2f, 0.3f, 0.9f, 1.0f}, br{1.0f, 1.0f, 0.2f, 1.0f};
    std::vector<Color> cells(12, Stale);
    // The value 7 is none of the four modes tested above. The call must not throw, and cells 0, 3,
    // 8 and 11 alone may change.
    BoardPainter::Paint(4, 3, tl, tr, bl, br, static_cast<InterpolationMode>(7), cells);
    const Color expected[12] = {tl, Stale, Stale, tr, Stale, Stale, Stale, Stale, bl, Stale, Stale, br};
    for (std::size_t k = 0; k < 12; ++k) {
        SCOPED_TRACE(testing::Message() << "cell " << k);
        ExpectExact(cells[k], expected[k]);
    }
}

TEST(BoardPainterTest, CellCountMustMatchBoardSize) {
    const Color c{0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<Color> tooFew(5, Stale);
    // A 3x2 board needs 6 cells and gets 5.
    EXPECT_THROW(BoardPainter::Paint(3, 2, c, c, c, c, InterpolationMode::RGB, tooFew),
                 std::invalid_argument);
    std::vector<Color> none;
    // Two negative sizes multiply to a positive 6, so looking at the sign of the product would not
    // reveal them.
    EXPECT_THROW(BoardPainter::Paint(-2, -3, c, c, c, c, InterpolationMode::RGB, none),
                 std::invalid_argument);
    // A board with no columns has 0 cells, which matches the empty vector, so it is accepted and
    // there is nothing to paint.
    EXPECT_NO_THROW(BoardPainter::Paint(0, 4, c, c, c, c, InterpolationMode::RGB, none));
    EXPECT_TRUE(none.empty());
}

} // namespace
