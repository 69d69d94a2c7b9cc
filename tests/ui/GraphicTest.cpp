/*
 * Builds small image trees, draws them into a list and checks the quads that come out: their
 * alpha, order, corners and texture coordinates. Most tests change a component and draw again
 * straight away, without running a frame. Quads are found by index, so the checks lean on the draw
 * order, parents before children and earlier siblings before later ones. Two tests also raycast,
 * to show that touches land where things are drawn.
 */
#include "platform/core/Prefabs.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

class GraphicTest : public UiTests::UiFixture {
protected:
    // Starts from an empty list each time, so quads from an earlier draw cannot mix in, and
    // returns a copy that outlives the list.
    std::vector<DrawQuad> Draw() {
        DrawList list;
        UiSystem::DrawAll(list);
        return list.Quads();
    }
    static float Area(const DrawQuad& q) {
        // Shoelace over the four corners (a degenerate quad is a triangle).
        float a = 0;
        for (int i = 0; i < 4; ++i) {
            const Vector2& p = q.corners[i];
            const Vector2& n = q.corners[(i + 1) % 4];
            a += p.x * n.y - n.x * p.y;
        }
        // The sum is twice the area, with a sign that depends on which way round the corners run;
        // fabs makes either way count. A 400×100 quad gives 40000.
        return std::fabs(a) * 0.5f;
    }
};

TEST_F(GraphicTest, CanvasGroupAlphasMultiplyDownTheTree) {
    Image* outer = MakeImage("Outer", nullptr, {0.5f, 0.5f}, {400, 400});
    Image* inner = MakeImage("Inner", outer->transform(), {0.5f, 0.5f}, {200, 200});
    Image* leaf = MakeImage("Leaf", inner->transform(), {0.5f, 0.5f}, {100, 100});
    leaf->SetColor(Color(1, 1, 1, 0.8f));
    outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    // The alphas go 0.5 for the outer image, 0.5 × 0.5 = 0.25 for the inner one, and 0.25 × 0.8 =
    // 0.2 for the leaf with its own colour.
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR(quads[0].color.a, 0.5f, 1e-6);
    EXPECT_NEAR(quads[1].color.a, 0.25f, 1e-6);
    EXPECT_NEAR(quads[2].color.a, 0.2f, 1e-6);
    // Counts the groups alone: the leaf's own 0.8 is not part of it.
    EXPECT_NEAR(CanvasGroup::AlphaAt(leaf->gameObject()), 0.25f, 1e-6);

    // The outer 0.5 drops out, leaving 0.5 × 0.8 = 0.4.
    innerGroup->SetIgnoreParentGroups(true);
    quads = Draw();
    EXPECT_NEAR(quads[2].color.a, 0.4f, 1e-6);
    // The same 0.4 by another road: a disabled group neither fades nor shuts out its parents, so
    // now the outer 0.5 applies. Had it still shut them out, the leaf would be at 0.8.
    innerGroup->SetEnabled(false);
    quads = Draw();
    EXPECT_NEAR(quads[2].color.a, 0.4f, 1e-6);
}

TEST_F(GraphicTest, DrawOrderIsHierarchyOrderThenCanvasSortingOrder) {
    MakeImage("A", nullptr, {0.5f, 0.5f}, {10, 10});
    MakeImage("B", nullptr, {0.5f, 0.5f}, {10, 10});
    GameObject* popupObject = GameObject::Create("Popup Canvas");
    auto* popup = popupObject->AddComponent<Canvas>();
    popup->SetSortingOrder(5);
    Image* p = MakeImage("P", popupObject->transform(), {0.5f, 0.5f}, {10, 10});
    (void)p;
    GameObject* backObject = GameObject::Create("Back Canvas");
    // Made last but sorted at -1, so its image must come first; creation order alone would put it
    // at the end.
    backObject->AddComponent<Canvas>()->SetSortingOrder(-1);
    MakeImage("Z", backObject->transform(), {0.5f, 0.5f}, {10, 10});
    auto quads = Draw();
    std::vector<std::string> order;
    for (const DrawQuad& q : quads)
        order.emplace_back(q.source);
    // All four images cover the centre of the screen, so the raycast below is decided by the same
    // order, read from the top.
    EXPECT_EQ(order, (std::vector<std::string>{"Z", "A", "B", "P"}));
    // The popup is on top, so it takes the touch.
    EXPECT_EQ(UiSystem::Raycast({540, 960})->name(), "P");
}

TEST_F(GraphicTest, FillAmountClampsAndShowsOnlyForFilledImages) {
    Image* bar = MakeImage("Bar", nullptr, {0.5f, 0.5f}, {400, 100});
    bar->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    bar->SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    bar->SetFillAmount(0.25f);
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(Area(quads[0]), 400 * 100, 1e-2) << "a Simple image ignores its fill";

    // The bar covers x 340 to 740 and y 910 to 1010. A quarter is 100 wide or 25 tall, so filling
    // from the right starts at 740 - 100 = 640 and filling from the top at 1010 - 25 = 985.
    struct Case {
        Image::FillMethod method;
        int origin;
        Rect expected; // screen
    } cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, {340, 910, 100, 100}},
        {Image::FillMethod::Horizontal, Image::Right, {640, 910, 100, 100}},
        {Image::FillMethod::Vertical, Image::Bottom, {340, 910, 400, 25}},
        {Image::FillMethod::Vertical, Image::Top, {340, 985, 400, 25}},
    };
    bar->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        bar->SetFillMethod(c.method);
        bar->SetFillOrigin(c.origin);
        quads = Draw();
        ASSERT_EQ(quads.size(), 1u);
        // Corner 0 is the lower left and corner 2 the upper right, so these two fix the whole
        // rectangle.
        EXPECT_NEAR(quads[0].corners[0].x, c.expected.x, 1e-3);
        EXPECT_NEAR(quads[0].corners[0].y, c.expected.y, 1e-3);
        EXPECT_NEAR(quads[0].corners[2].x, c.expected.xMax(), 1e-3);
        EXPECT_NEAR(quads[0].corners[2].y, c.expected.yMax(), 1e-3);
    }
    // An empty fill adds no quad at all, not one of zero size.
    bar->SetFillAmount(0);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(GraphicTest, RadialFillCoversItsShareOfTheRect) {
    Image* dial = MakeImage("Dial", nullptr, {0.5f, 0.5f}, {200, 200});
    dial->SetType(Image::Type::Filled);
    dial->SetFillMethod(Image::FillMethod::Radial360);
    // 0.125 is 45 degrees, where the sweep ends exactly on a corner of the square; 1.0 must close
    // to the full 40000.
    for (float amount : {0.1f, 0.125f, 0.3f, 0.5f, 0.9f, 1.0f}) {
        dial->SetFillAmount(amount);
        float area = 0;
        for (const DrawQuad& q : Draw())
            area += Area(q);
        // On a square the swept area from the centre is not linear in the angle; compare with
        // the exact area of the sector clipped to the square.
        float expected = 0;
        // Adds up thin triangles from the centre, enough of them that the one straddling a corner
        // hardly matters.
        const int steps = 20000;
        for (int i = 0; i < steps; ++i) {
            // Starts at the bottom and goes clockwise, y pointing up.
            float a0 = -90.0f - 360.0f * amount * static_cast<float>(i) / steps;
            float a1 = -90.0f - 360.0f * amount * static_cast<float>(i + 1) / steps;
            // Follows the ray at this angle out to the square's side. Dividing by the larger of
            // the two parts makes that coordinate 100, half the dial's size: -90 degrees gives (0,
            // -100) and -135 gives (-100, -100).
            auto edge = [](float deg) {
                float r = deg * 3.14159265f / 180.0f;
                float c = std::cos(r), s = std::sin(r);
                float k = 100.0f / std::max(std::fabs(c), std::fabs(s));
                return Vector2(c * k, s * k);
            };
            Vector2 p = edge(a0), n = edge(a1);
            expected += std::fabs(p.x * n.y - n.x * p.y) * 0.5f;
        }
        EXPECT_NEAR(area, expected, expected * 0.002f + 1.0f) << amount;
    }
}

TEST_F(GraphicTest, SlicedImagesKeepTheirCorners) {
    auto texture = std::make_shared<Texture>(64, 64, "panel");
    // A border of 16 on each side of a 64-pixel texture is a quarter of it, hence the 0.25 and
    // 0.75 in the texture coordinates below.
    auto sprite = Sprite::Create(texture, Rect{0, 0, 64, 64}, {0.5f, 0.5f}, 100.0f,
                                 SpriteBorder{16, 16, 16, 16}, "Panel");
    Image* panel = MakeImage("Panel", nullptr, {0.5f, 0.5f}, {400, 300});
    panel->SetSprite(sprite);
    panel->SetType(Image::Type::Sliced);
    auto quads = Draw();
    // Three columns by three rows, starting with the bottom-left piece.
    ASSERT_EQ(quads.size(), 9u);
    // Bottom-left corner piece: 16 units, texture's bottom-left 16 pixels (v runs down).
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 16, 1e-3);
    EXPECT_NEAR(quads[0].uv[2].x, 0.25f, 1e-6);
    EXPECT_NEAR(quads[0].uv[0].y, 1.0f, 1e-6);
    EXPECT_NEAR(quads[0].uv[2].y, 0.75f, 1e-6);
    // Smaller than its corners: they shrink together.
    panel->rectTransform()->SetSizeDelta({20, 300});
    // The left and right borders want 16 + 16 = 32 but have 20, so each gets 16 × 20 / 32 = 10.
    quads = Draw();
    EXPECT_NEAR(quads[0].corners[1].x - quads[0].corners[0].x, 10, 1e-3);
}

TEST_F(GraphicTest, AButtonScaledByItsTransformDrawsAndCatchesWhereItIsSeen) {
    Image* box = MakeImage("Box", nullptr, {0.5f, 0.5f}, {200, 200});
    box->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // At half scale the box covers x 490 to 590, so 580 hits and 600 misses, although 600 lies
    // inside the unscaled 440 to 640.
    EXPECT_NE(UiSystem::Raycast({540 + 40, 960}), nullptr);
    EXPECT_EQ(UiSystem::Raycast({540 + 60, 960}), nullptr);
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(Area(quads[0]), 100 * 100, 1e-2);
}

} // namespace

namespace {

class GraphicCopyTest : public UiTests::UiFixture {};

TEST_F(GraphicCopyTest, ALiveCopyDrawsAndTintsItsOwnRect) {
    Image* original = MakeImage("Cell", nullptr, {0.5f, 0.5f}, {100, 100});
    original->gameObject()->AddComponent<Button>();
    // Goes under the same canvas after the original, which is why the copy is quad 1 and the
    // original quad 0.
    GameObject* copy = Prefabs::Instantiate(original->gameObject(), CanvasObject->transform());
    ASSERT_NE(copy, nullptr);
    auto* copyRect = copy->GetComponent<RectTransform>();
    ASSERT_NE(copyRect, nullptr);
    copyRect->SetAnchoredPosition({300, 0});
    auto* copyButton = copy->GetComponent<Button>();
    ASSERT_NE(copyButton, nullptr);
    Frames(1);
    // The tint must reach the copy's own image. A copied button still tied to the original's image
    // would turn quad 0 grey and leave quad 1 alone.
    copyButton->SetInteractable(false);
    DrawList list;
    UiSystem::DrawAll(list);
    ASSERT_EQ(list.Size(), 2u);
    // The left edge: the canvas centre, plus the offset of 300, minus half the width.
    EXPECT_NEAR(list.Quads()[1].corners[0].x, 540 + 300 - 50, 1e-3);
    EXPECT_EQ(list.Quads()[1].color, copyButton->colors().disabled);
    EXPECT_EQ(list.Quads()[0].color, Color::White());
}

} // namespace
