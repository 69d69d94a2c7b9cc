/*
 * Checks how Text measures, wraps, aligns and rasterises a string, using fixed character metrics
 * so that the expected sizes can be worked out by hand. Some tests build a TextLayout directly
 * from runs, while the rest place a Text on the canvas and draw it. Drawing is what brings a
 * label's texture up to date, so tests draw before they look at the texture, its pixels or the
 * raster count.
 */
#include "platform/ui/Text.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/ui/FixedMetricTextRasterizer.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// With the fixed metrics a 40-unit character is 20 wide (22 bold) and lines are 48 apart.
class TextTest : public UiTests::UiFixture {
protected:
    Text* MakeText(const std::string& s, Vector2 size, TextAnchor alignment = TextAnchor::UpperLeft) {
        RectTransform* rt = MakeRect("Label", nullptr, {0.5f, 0.5f}, size);
        Text* t = rt->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(40);
        t->SetAlignment(alignment);
        return t;
    }
    // Expects the whole UI to produce exactly one quad, so it suits only tests with a single
    // label. If nothing was drawn it returns an empty quad instead of indexing an empty list.
    DrawQuad DrawOne() {
        DrawList list;
        UiSystem::DrawAll(list);
        EXPECT_EQ(list.Size(), 1u);
        return list.Size() > 0 ? list.Quads()[0] : DrawQuad{};
    }
};

TEST_F(TextTest, PreferredSizesComeFromTheRasterizerMetrics) {
    Text* t = MakeText("Hello <b>you</b>", {1000, 100});
    // The tags take no width: "Hello " is six characters with its space, 120, and the bold "you"
    // adds 66.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 6 * 20 + 3 * 22);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 48);
    t->SetText("one\ntwo");
    EXPECT_FLOAT_EQ(t->preferredHeight(), 96);
    t->SetLineSpacing(1.5f);
    // Line spacing stretches the step between lines and not the last line's own height: 72 + 48 =
    // 120.
    EXPECT_FLOAT_EQ(t->preferredHeight(), 48 * 1.5f + 48);
    t->SetRichText(false);
    t->SetText("<b>x</b>");
    // With rich text off the tags are ordinary characters, so all eight count.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 8 * 20);
}

TEST_F(TextTest, WrapsAtTheRectWidthBetweenWords) {
    FixedMetricTextRasterizer metrics;
    TextLayout::Settings s;
    // "calm colour" needs eleven characters, 220, so each of the three words gets its own line.
    s.wrapWidth = 200; // ten characters
    s.alignX = 0.5f;
    std::vector<TextRun> runs{{"calm colour puzzle", Color::White(), 40, false}};
    TextLayout layout = TextLayout::Build(runs, metrics, s);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 80);
    EXPECT_FLOAT_EQ(layout.lines[1].width, 120);
    EXPECT_FLOAT_EQ(layout.height, 144);
    // The space at a break is dropped; the short line is centred in the widest.
    ASSERT_FALSE(layout.pieces.empty());
    EXPECT_EQ(layout.pieces[0].text, "calm");
    // (120 - 80) / 2 = 20.
    EXPECT_FLOAT_EQ(layout.pieces[0].x, 20);
    EXPECT_EQ(layout.pieces[1].text, "colour");
    EXPECT_FLOAT_EQ(layout.pieces[1].x, 0);

    // At 240 wide "calm colour" fits in 220 and only "puzzle" wraps, giving two lines.
    Text* t = MakeText("calm colour puzzle", {240, 100});
    EXPECT_FLOAT_EQ(t->preferredHeight(), 96);
    t->SetWrapping(false);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 48);
}

TEST_F(TextTest, AWordSplitAcrossStylesStaysOneWord) {
    FixedMetricTextRasterizer metrics;
    TextLayout::Settings s;
    // "ab cd" is 100 wide and would fit, but the bold "ef" adds 44 and makes 144. There is no
    // space before "ef", so the only place to break is after "ab".
    s.wrapWidth = 130;
    std::vector<TextRun> runs = RichText::Parse("ab cd<b>ef</b>", Color::White(), 40);
    TextLayout layout = TextLayout::Build(runs, metrics, s);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.pieces.back().text, "ef");
    EXPECT_EQ(layout.pieces.back().line, 1);
}

TEST_F(TextTest, TheTextureIsRedrawnOnlyWhenWhatItShowsChanges) {
    Text* t = MakeText("Stars", {400, 100});
    Frames(1);
    DrawOne();
    EXPECT_EQ(t->rasterCount(), 1);
    DrawOne();
    // Alpha travels in the quad's colour and not in the pixels.
    t->SetAlpha(0.5f);
    DrawQuad q = DrawOne();
    EXPECT_EQ(t->rasterCount(), 1) << "a fade must not rasterise again";
    EXPECT_NEAR(q.color.a, 0.5f, 1e-6);
    t->SetText("Stars!");
    DrawOne();
    EXPECT_EQ(t->rasterCount(), 2);
    // The alpha stays at 0.5, so it is the new red, baked into the pixels, that forces this
    // redraw.
    t->SetColor(Color(1, 0, 0, 0.5f));
    DrawOne();
    EXPECT_EQ(t->rasterCount(), 3);
    t->SetFontSize(60);
    DrawOne();
    EXPECT_EQ(t->rasterCount(), 4);
}

// Labels that show the same draw it once; a label that changes later never paints over the
// texture the others still show.
TEST_F(TextTest, TextsThatShowTheSameShareOneTextureUntilOneChanges) {
    Text* a = MakeText("4x5", {400, 100});
    Text* b = MakeText("4x5", {400, 100});
    b->rectTransform()->SetAnchoredPosition({0, 200});
    Text* other = MakeText("5x6", {400, 100});
    other->rectTransform()->SetAnchoredPosition({0, -200});
    Frames(1);
    DrawList list;
    UiSystem::DrawAll(list);
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_NE(a->texture(), other->texture());
    // A copy, so the later comparison would notice if the shared texture were painted over.
    const std::vector<std::uint8_t> shown = b->texture()->pixels();
    // Same string, same size: the texture could be redrawn in place, but another text shows it.
    a->SetColor(Color(1, 0, 0, 1));
    list.Clear();
    UiSystem::DrawAll(list);
    EXPECT_NE(a->texture(), b->texture());
    EXPECT_EQ(b->texture()->pixels(), shown);
    EXPECT_NE(a->texture()->pixels(), shown);
}

TEST_F(TextTest, AlignmentPlacesTheTextureInsideTheRect) {
    // The rect covers x 340..740 and y 910..1010, and the text is 80 by 48. UpperLeft therefore
    // starts at (340, 962), MiddleCenter at (500, 936) and LowerRight at (660, 910).
    struct Case {
        TextAnchor anchor;
        float x, y; // expected bottom-left of the quad, canvas = screen at scale 1
    } cases[] = {
        {TextAnchor::UpperLeft, 540 - 200, 960 + 50 - 48},
        {TextAnchor::MiddleCenter, 540 - 40, 960 - 24},
        {TextAnchor::LowerRight, 540 + 200 - 80, 960 - 50},
    };
    Text* t = MakeText("abcd", {400, 100});
    for (const Case& c : cases) {
        t->SetAlignment(c.anchor);
        DrawQuad q = DrawOne();
        EXPECT_NEAR(q.corners[0].x, c.x, 1e-3) << static_cast<int>(c.anchor);
        EXPECT_NEAR(q.corners[0].y, c.y, 1e-3) << static_cast<int>(c.anchor);
        EXPECT_NEAR(q.corners[2].x - q.corners[0].x, 80, 1e-3);
    }
}

TEST_F(TextTest, TextIsRasterisedAtTheScreenScale) {
    CanvasObject->AddComponent<CanvasScaler>();
    Screen::SetSize(540, 960);
    Text* t = MakeText("abcd", {400, 100});
    Frames(1);
    DrawQuad q = DrawOne();
    ASSERT_NE(t->texture(), nullptr);
    EXPECT_EQ(t->texture()->width(), 40); // 4 × 10 pixels at half scale
    // The quad is as wide on screen as the texture, so one texel covers one pixel.
    EXPECT_NEAR(q.corners[1].x - q.corners[0].x, 40, 1e-3);
}

TEST_F(TextTest, RichColoursAreBakedPerRun) {
    Text* t = MakeText("a<color=#0000FF>b</color>", {400, 100});
    t->SetColor(Color(1, 0, 0, 1));
    DrawOne();
    const auto& px = t->texture()->pixels();
    int w = t->texture()->width();
    int row = 30; // inside the glyph boxes
    // Four bytes per pixel, red first. The glyphs are 20 wide, so x 10 falls in the middle of "a"
    // and x 30 in the middle of "b".
    auto at = [&](int x) { return &px[static_cast<std::size_t>((row * w + x) * 4)]; };
    EXPECT_EQ(at(10)[0], 255);
    EXPECT_EQ(at(10)[2], 0);
    EXPECT_EQ(at(30)[0], 0);
    EXPECT_EQ(at(30)[2], 255);
}

} // namespace
