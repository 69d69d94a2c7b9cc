/*
 * Checks the rich-text functions that split tagged text into styled runs, count and strip it, and
 * cut it for a typing effect. Parsing is compared run by run, while the typing tests work with
 * visible characters, in which known tags count for nothing and unknown ones count as text. The
 * functions are called directly, with no scene or fixture.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Differs from the colours used in the tags, so a run that keeps it shows that no colour tag
// applied.
const Color Base(0.2f, 0.2f, 0.2f, 1.0f);

struct RunExpect {
    std::string text;
    Color color;
    float size;
    bool bold;
};

struct ParseCase {
    const char* name;
    std::string input;
    std::vector<RunExpect> runs;
};

TEST(RichTextParse, SplitsIntoStyledRuns) {
    const Color red(1, 0, 0, 1);
    // Hex 80 is 128 of 255. Colours are compared exactly below, so 0.5 would not do.
    const Color halfGreen(0, 1, 0, 128.0f / 255.0f);
    const ParseCase cases[] = {
        {"plain", "Level 12", {{"Level 12", Base, 40, false}}},
        {"hex colour",
         "a<color=#FF0000>b</color>c",
         {{"a", Base, 40, false}, {"b", red, 40, false}, {"c", Base, 40, false}}},
        {"hex with alpha", "<color=#00FF0080>x</color>", {{"x", halfGreen, 40, false}}},
        {"named colour, quoted too",
         "<color=red>r</color><color=\"red\">s</color>",
         {{"r", red, 40, false}, {"s", red, 40, false}}},
        {"bold and size nested", "<b>B<size=60>S</size></b>", {{"B", Base, 40, true}, {"S", Base, 60, true}}},
        {"unknown tag is text", "<i>x</i>", {{"<i>x</i>", Base, 40, false}}},
        {"bad colour value is text", "<color=#12>x</color>", {{"<color=#12>x</color>", Base, 40, false}}},
        {"stray closing tag is text", "a</b>", {{"a</b>", Base, 40, false}}},
        {"closing the wrong tag is text", "<b>x</color>y</b>", {{"x</color>y", Base, 40, true}}},
        {"left open runs to the end", "<color=red>rest", {{"rest", red, 40, false}}},
        {"a lone bracket", "3 < 4", {{"3 < 4", Base, 40, false}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TextRun> runs = RichText::Parse(c.input, Base, 40);
        // A wrong count stops the test here, because the loop indexes both lists with the same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].color, c.runs[i].color);
            EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size);
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
        }
    }
}

TEST(RichTextLength, CountsCodePointsWithoutTags) {
    // "Hi" is 2, the space 1 and "★ star" 6, making 9. The star takes three bytes in UTF-8 but
    // counts as one.
    EXPECT_EQ(RichText::VisibleLength("<b>Hi</b> <color=#FFAA00>★ star</color>"), 9);
    EXPECT_EQ(RichText::StripTags("<b>Hi</b> <color=#FFAA00>★</color>"), "Hi ★");
    EXPECT_EQ(RichText::VisibleLength("<i>"), 3);
}

struct PrefixCase {
    int visible;
    std::string expected;
};

TEST(RichTextTyping, NeverCutsATagAndClosesWhatIsOpen) {
    // Shows as "Go fast!", 8 characters. At 5 the bold tag is left out because none of its text is
    // visible yet; at 6 it opens around the "s" and is closed before the colour, innermost first.
    const std::string text = "Go <color=#FF0000>fa<b>st</b></color>!";
    const PrefixCase cases[] = {
        {0, ""},
        {1, "G"},
        {3, "Go "},
        {4, "Go <color=#FF0000>f</color>"},
        {5, "Go <color=#FF0000>fa</color>"},
        {6, "Go <color=#FF0000>fa<b>s</b></color>"},
        {7, "Go <color=#FF0000>fa<b>st</b></color>"},
        {8, text},
        {99, text},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(c.visible);
        std::string shown = RichText::VisiblePrefix(text, c.visible);
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(RichText::VisibleLength(shown), std::min(c.visible, 8));
    }
}

// Length times progress is rounded, then kept between 0 and the length: 2 × 0.75 = 1.5 gives 2, 4
// × 0.625 = 2.5 also gives 2, and 10 × 1.1 = 11 is held at 10.
TEST(RichTextTyping, VisibleCountRoundsHalfToEvenAndStaysInRange) {
    struct Case {
        int length;
        float progress;
        int count;
    } cases[] = {
        // Exact halves (binary fractions) go to the even neighbour.
        {2, 0.25f, 0},  {2, 0.75f, 2},  {4, 0.375f, 2}, {4, 0.625f, 2}, {8, 0.4375f, 4},
        {5, 0.5f, 2},   {7, 0.5f, 4},   {10, 0.0f, 0},  {10, 0.04f, 0}, {10, 0.56f, 6},
        {10, 1.0f, 10}, {10, 1.1f, 10}, {10, -0.2f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::VisibleCountAt(c.length, c.progress), c.count) << c.length << " × " << c.progress;
}

TEST(RichTextTyping, TypingAnUnknownTagShowsItLetterByLetter) {
    // An unknown tag is plain text, so the rule against cutting tags does not cover it and its
    // first two characters appear alone.
    EXPECT_EQ(RichText::VisiblePrefix("<i>ok", 2), "<i");
}

} // namespace
