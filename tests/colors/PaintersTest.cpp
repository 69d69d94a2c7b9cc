/*
 * Checks the functions that fill a line of colours between two ends that are already painted, in
 * RGB, HSL, HSV and OKLab. The painters share one signature, so parameterised tests run the same
 * checks over them through a function pointer. Those checks cover the blended values, the short
 * way round the hue circle, the hue used when one end has none, and the refusal of a line whose
 * end is still transparent black. That refusal is seen through the log, so its fixture swaps the
 * global log sink for the length of a test and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "colors/HSL.h"
#include "colors/HSV.h"
#include "colors/OKLab.h"
#include "colors/RGB.h"
#include "platform/core/Debug.h"
#include "platform/math/Color.h"

using Engine::Color;

namespace {

using Painter = void (*)(std::vector<Color>&);

constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color Green{0.0f, 1.0f, 0.0f, 1.0f};
// Opaque, and so a painted colour. Only black with an alpha of 0 marks an end as unpainted.
constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

// For blended colours, where rounding is expected. Elements that must not be touched go through
// ExpectSame instead.
void ExpectNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

void ExpectSame(const std::vector<Color>& actual, const std::vector<Color>& expected) {
    // The loop indexes both lists, so it must not run on different sizes. The assertion leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "element " << i);
        // Channels are compared one by one because the colour equality has a tolerance and would
        // let tiny changes through.
        EXPECT_EQ(actual[i].r, expected[i].r);
        EXPECT_EQ(actual[i].g, expected[i].g);
        EXPECT_EQ(actual[i].b, expected[i].b);
        EXPECT_EQ(actual[i].a, expected[i].a);
    }
}

// Returns the hue as a fraction of a turn, from 0 to 1. Black, white and greys have no hue and
// give 0, the same as red, so callers should pass only colours that have one.
float HueOf(const Color& c) {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    Color::RGBToHSV(c, h, s, v);
    return h;
}

// One line to paint. ExpectedInner leaves out the two ends, so three entries describe a line of
// five and an empty list a line of two.
struct LineCase {
    const char* Name;
    Painter Paint;
    Color First, Last;
    std::vector<Color> ExpectedInner;
};

// GoogleTest finds this overload through the parameter's namespace and prints the name in place of
// the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.Name;
}

class PaintedLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(PaintedLineTest, FillsInnerElementsAndKeepsEnds) {
    const LineCase& c = GetParam();
    // The filler is transparent while the expected inner colours are opaque, so an element the
    // painter skipped cannot pass.
    std::vector<Color> line(c.ExpectedInner.size() + 2, Color{0.3f, 0.3f, 0.3f, 0.0f});
    line.front() = c.First;
    line.back() = c.Last;

    c.Paint(line);

    ExpectSame({line.front(), line.back()}, {c.First, c.Last});
    for (std::size_t i = 0; i < c.ExpectedInner.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "inner element " << i);
        // Inner element i sits at t = (i + 1) / (n + 1). For HSL from black to green, the first of
        // three has t = 0.25, saturation 0.25 and lightness 0.125, so green is 0.125 * 1.25 =
        // 0.15625 and the other channels are 0.125 * 0.75 = 0.09375.
        ExpectNear(line[i + 1], c.ExpectedInner[i]);
    }
}

// The hue cases go from red (0) to blue (240): the short way passes magenta (300), never green.
INSTANTIATE_TEST_SUITE_P(
    Painters, PaintedLineTest,
    testing::Values(
        LineCase{"RgbFiveRedToBlue",
                 &Varnet::Colors::RGB::PaintArray,
                 Red,
                 Blue,
                 {{0.75f, 0.0f, 0.25f, 1.0f}, {0.5f, 0.0f, 0.5f, 1.0f}, {0.25f, 0.0f, 0.75f, 1.0f}}},
        LineCase{"RgbEndsKeepAlphaInnerOpaque",
                 &Varnet::Colors::RGB::PaintArray,
                 Color{1.0f, 0.0f, 0.0f, 0.5f},
                 Color{0.0f, 0.0f, 1.0f, 0.25f},
                 {{0.5f, 0.0f, 0.5f, 1.0f}}},
        LineCase{"HslRedToBlueThroughMagenta",
                 &Varnet::Colors::HSL::PaintArray,
                 Red,
                 Blue,
                 {{1.0f, 0.0f, 0.5f, 1.0f}, {1.0f, 0.0f, 1.0f, 1.0f}, {0.5f, 0.0f, 1.0f, 1.0f}}},
        LineCase{"HsvRedToBlueThroughMagenta",
                 &Varnet::Colors::HSV::PaintArray,
                 Red,
                 Blue,
                 {{1.0f, 0.0f, 0.5f, 1.0f}, {1.0f, 0.0f, 1.0f, 1.0f}, {0.5f, 0.0f, 1.0f, 1.0f}}},
        LineCase{"HsvBlueToRedThroughMagenta",
                 &Varnet::Colors::HSV::PaintArray,
                 Blue,
                 Red,
                 {{1.0f, 0.0f, 1.0f, 1.0f}}},
        // Black's hue would be red; taking it would pull the blend through yellow.
        LineCase{"HslBlackToGreenStaysGreen",
                 &Varnet::Colors::HSL::PaintArray,
                 Black,
                 Green,
                 {{0.09375f, 0.15625f, 0.09375f, 1.0f},
                  {0.125f, 0.375f, 0.125f, 1.0f},
                  {0.09375f, 0.65625f, 0.09375f, 1.0f}}},
        LineCase{
            "HsvBlackToGreenStaysGreen",
            &Varnet::Colors::HSV::PaintArray,
            Black,
            Green,
            {{0.1875f, 0.25f, 0.1875f, 1.0f}, {0.25f, 0.5f, 0.25f, 1.0f}, {0.1875f, 0.75f, 0.1875f, 1.0f}}},
        // Perceptual mid grey: OKLab L = 0.5 is linear 0.125, well below sRGB 0.5.
        LineCase{"OkLabBlackToWhiteMidGrey",
                 &Varnet::Colors::OKLab::PaintArray,
                 Black,
                 White,
                 {{0.3885729f, 0.3885729f, 0.3885729f, 1.0f}}},
        LineCase{"RgbTwoElementsNothingToFill", &Varnet::Colors::RGB::PaintArray, Red, Blue, {}},
        LineCase{"OkLabTwoElementsNothingToFill", &Varnet::Colors::OKLab::PaintArray, Red, Blue, {}}),
    [](const testing::TestParamInfo<LineCase>& paramInfo) { return std::string(paramInfo.param.Name); });

TEST(HueInterpolationTest, TakesTheShortWayAndStaysInUnitRange) {
    // The two hues lie 10 degrees either side of red, so the short way between them crosses the
    // point where the hue wraps.
    const Color rose = Color::HSVToRGB(350.0f / 360.0f, 1.0f, 1.0f);
    const Color orange = Color::HSVToRGB(10.0f / 360.0f, 1.0f, 1.0f);
    struct Case {
        Color A, B;
        float T, ExpectedDegrees;
    };
    // From red to blue the short way is 120 degrees backwards, so t = 0.25 gives 360 - 30 = 330.
    // From orange to rose it is 20 degrees backwards, so t = 0.75 gives 10 - 15 = -5, which has to
    // come out as 355. A t outside 0 to 1 stops at the nearer end.
    const Case cases[] = {
        {Red, Blue, 0.5f, 300.0f},   {Red, Blue, 0.25f, 330.0f},    {Blue, Red, 0.5f, 300.0f},
        {Red, Blue, 2.0f, 240.0f},   {Red, Blue, -1.0f, 0.0f},      {rose, orange, 0.5f, 360.0f},
        {orange, rose, 0.5f, 0.0f},  {orange, rose, 0.75f, 355.0f}, {Black, Blue, 0.1f, 240.0f},
        {Blue, White, 0.9f, 240.0f},
    };
    // Hue 0 and hue 1 are the same colour, so the distance is taken round the circle.
    const auto expectHue = [](float hue, float expectedDegrees) {
        EXPECT_GE(hue, 0.0f);
        EXPECT_LE(hue, 1.0f);
        const float off = std::fabs(hue - expectedDegrees / 360.0f);
        // For an expected 360 degrees a hue of 0 is off by 1 one way and by 0 the other, and the
        // smaller distance counts.
        EXPECT_LT(std::fmin(off, 1.0f - off), 1e-6f) << "hue " << hue * 360.0f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.T << " expected " << c.ExpectedDegrees);
        expectHue(Varnet::Colors::HSL::InterpolateHue(c.A, c.B, c.T), c.ExpectedDegrees);
        expectHue(Varnet::Colors::HSV::InterpolateHue(c.A, c.B, c.T), c.ExpectedDegrees);
    }
}

// A painter with a label, for tests that bring their own lines and need only the function to vary.
struct NamedPainter {
    const char* Name;
    Painter Paint;
};

void PrintTo(const NamedPainter& p, std::ostream* os) {
    *os << p.Name;
}

class HueKeepingTest : public testing::TestWithParam<NamedPainter> {};

// A colour without a hue (black, white, grey) must borrow the other end's hue for the whole line,
// whichever end it sits at.
TEST_P(HueKeepingTest, HuelessEndTakesTheOtherEndsHue) {
    const Color orange{1.0f, 0.5f, 0.0f, 1.0f};
    const Color teal{0.0f, 0.6f, 0.5f, 1.0f};
    const Color violet{0.5f, 0.1f, 0.9f, 1.0f};
    const Color grey{0.4f, 0.4f, 0.4f, 1.0f};
    struct HuelessLine {
        Color First, Last, Hued;
    };
    // The hueless colour appears at either end, and as black, white and grey, so a rule that
    // handled only the first element or only black would fail.
    const HuelessLine lines[] = {
        {Black, orange, orange}, {orange, Black, orange}, {Black, teal, teal},
        {White, teal, teal},     {violet, White, violet}, {grey, violet, violet},
    };
    for (const auto& [first, last, hued] : lines) {
        std::vector<Color> line(6, Color{});
        line.front() = first;
        line.back() = last;
        const float hue = HueOf(hued);
        GetParam().Paint(line);
        // The ends are left out because the hueless one has no hue to compare.
        for (std::size_t i = 1; i + 1 < line.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << "from " << first.r << "," << first.g << "," << first.b << " to " << last.r << ","
                         << last.g << "," << last.b << " element " << i);
            // A plain difference is enough here: the hues are about 0.083 for orange, 0.472 for
            // teal and 0.75 for violet, all far from the wrap at 0 and 1.
            EXPECT_NEAR(HueOf(line[i]), hue, 1e-5f);
        }
    }
}

// Only the two painters that interpolate a hue are listed.
INSTANTIATE_TEST_SUITE_P(Painters, HueKeepingTest,
                         testing::Values(NamedPainter{"HSL", &Varnet::Colors::HSL::PaintArray},
                                         NamedPainter{"HSV", &Varnet::Colors::HSV::PaintArray}),
                         [](const testing::TestParamInfo<NamedPainter>& paramInfo) {
                             // The string becomes part of the test's name, so it must be unique in
                             // the suite and hold only letters, digits and underscores.
                             return std::string(paramInfo.param.Name);
                         });

// Captures every log line while a test runs.
class LogCapture : public testing::Test {
protected:
    // Stderr is switched off so that the messages these tests provoke do not clutter the output.
    // The old info setting is read before it is overwritten, so that TearDown can put it back.
    void SetUp() override {
        _infoWasEnabled = Engine::Debug::InfoEnabled();
        Engine::Debug::SetInfoEnabled(true);
        Engine::Debug::SetStderrEnabled(false);
        // The sink holds a pointer to this fixture, so it must be replaced before the fixture is
        // destroyed; TearDown does that.
        _previousSink = Engine::Debug::SetSink(
            [this](Engine::LogLevel, const std::string& line) { Lines.push_back(line); });
    }
    void TearDown() override {
        Engine::Debug::SetSink(_previousSink);
        // Switched on outright, as no earlier stderr setting is saved.
        Engine::Debug::SetStderrEnabled(true);
        Engine::Debug::SetInfoEnabled(_infoWasEnabled);
    }

    // Message texts in the order they were logged, without their level.
    std::vector<std::string> Lines;

private:
    Engine::Debug::Sink _previousSink;
    bool _infoWasEnabled = true;
};

// LogCapture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class UnpaintedEndTest : public LogCapture, public testing::WithParamInterface<NamedPainter> {};

TEST_P(UnpaintedEndTest, TransparentBlackEndIsLoggedAndLineUnchanged) {
    const Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    // Closer to transparent black than the colour equality can tell apart.
    const Color almostClear{0.0f, 0.0f, 0.0f, 1e-6f};
    const Color filler{0.3f, 0.6f, 0.9f, 0.5f};
    // The unpainted end is tried first and last, and in a line of one element, where it is both
    // ends at once and must still be logged only once.
    const std::vector<Color> lines[] = {
        {clear, filler, filler, Blue},
        {Red, filler, filler, clear},
        {almostClear, filler, Blue},
        {clear, Blue}, // the ends are checked before the length
        {clear},
    };
    for (const std::vector<Color>& original : lines) {
        // One fixture serves all the lines, so messages from the line before have to go first.
        Lines.clear();
        std::vector<Color> line = original;
        GetParam().Paint(line);
        SCOPED_TRACE(testing::Message() << "line of " << original.size());
        ExpectSame(line, original);
        // Stops the test before Lines[0] is read from an empty list.
        ASSERT_EQ(Lines.size(), 1u);
        EXPECT_EQ(Lines[0], "Array of color should have first and last element already painted!");
    }
}

TEST_P(UnpaintedEndTest, OpaqueBlackOrAlphaZeroColourCountsAsPainted) {
    // Alpha 0 alone does not make an end unpainted; the red channel tells it apart from
    // transparent black.
    const Color invisibleRed{1.0f, 0.0f, 0.0f, 0.0f};
    const std::pair<Color, Color> ends[] = {{Black, Blue}, {invisibleRed, Blue}, {Blue, invisibleRed}};
    for (const auto& [first, last] : ends) {
        std::vector<Color> line{first, Color{}, last};
        GetParam().Paint(line);
        EXPECT_EQ(line[1].a, 1.0f);
    }
    // Lines is not cleared inside the loop, so a message from any of the three lines would show
    // here.
    EXPECT_TRUE(Lines.empty());
}

// An empty line has no ends to look at, so the painter must return before it checks them, and it
// does so without the message that a single transparent element causes.
TEST_P(UnpaintedEndTest, EmptyLineIsLeftAloneSilently) {
    std::vector<Color> line;
    GetParam().Paint(line);
    EXPECT_TRUE(line.empty());
    EXPECT_TRUE(Lines.empty());
}

// All four painters must treat their ends alike, so these tests cover RGB and OKLab as well.
INSTANTIATE_TEST_SUITE_P(Painters, UnpaintedEndTest,
                         testing::Values(NamedPainter{"RGB", &Varnet::Colors::RGB::PaintArray},
                                         NamedPainter{"HSL", &Varnet::Colors::HSL::PaintArray},
                                         NamedPainter{"HSV", &Varnet::Colors::HSV::PaintArray},
                                         NamedPainter{"OKLab", &Varnet::Colors::OKLab::PaintArray}),
                         [](const testing::TestParamInfo<NamedPainter>& paramInfo) {
                             return std::string(paramInfo.param.Name);
                         });

} // namespace
