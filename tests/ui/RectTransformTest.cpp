/*
 * Checks how RectTransform turns anchors, pivot, anchored position and size delta into a
 * rectangle. Each test builds its boxes under one panel of known canvas bounds, changes one input,
 * then compares canvas, local or screen values with numbers worked out from those bounds. Some
 * results are read straight after the setters, while those that depend on layout or the canvas
 * scaler are read after a frame has run. Expected values are in canvas units unless a screen
 * method is called.
 */
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class RectTransformTest : public UiTests::UiFixture {
protected:
    // A 1000×800 panel whose bottom-left corner is at canvas (40, 60).
    void SetUp() override {
        UiFixture::SetUp();
        // The anchored position places the panel's centre, so half the size is added to the wanted
        // corner: 540 - 500 = 40 and 460 - 400 = 60. The right edge is therefore at 1040 and the
        // top at 860, which the tests below rely on.
        Panel = MakeRect("Panel", nullptr, {0, 0}, {1000, 800}, {40 + 500, 60 + 400});
    }
    RectTransform* Panel = nullptr;
};

// One layout input with its expected result. The canvas bounds include the panel's offset, whereas
// the expected size is that of the local rect.
struct CornerCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedCanvas; // bounds in canvas units
    Vector2 expectedSize;
};

TEST_F(RectTransformTest, CornersFollowAnchorsPivotAndSizeDelta) {
    // Size per axis is the anchor span times the parent's size, plus sizeDelta. For "stretched
    // with insets" the width is 1000 - 40 = 960, the pivot sits at 540 + 10 = 550, and the left
    // edge is 550 - 480 = 70, written below as 40 + 20 + 10.
    const CornerCase cases[] = {
        // A point anchor at the centre: the pivot sits at the anchor plus the anchored position.
        {"point centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {540 - 100, 460 - 50, 200, 100},
         {200, 100}},
        {"point centre, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -20},
         {200, 100},
         {540 - 100 + 30, 460 - 50 - 20, 200, 100},
         {200, 100}},
        // The pivot is the point that is placed: bottom-left pivot puts the corner on the anchor.
        {"point, bottom-left pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {200, 100},
         {540, 460, 200, 100},
         {200, 100}},
        {"point top-right, top-right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 50},
         {1040 - 10 - 50, 860 - 10 - 50, 50, 50},
         {50, 50}},
        // Stretched: the size is the parent's plus sizeDelta.
        {"stretched, no delta",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {40, 60, 1000, 800},
         {1000, 800}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {10, 5},
         {-40, -30},
         {40 + 20 + 10, 60 + 15 + 5, 960, 770},
         {960, 770}},
        {"stretched across, fixed height at the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 20},
         {-100, 120},
         {40 + 50, 60 + 20, 900, 120},
         {900, 120}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {40, 60, 500, 800}, {500, 800}},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The anchors and size given here are placeholders; the setters below replace both for
        // each case.
        RectTransform* rt = MakeRect(c.name, Panel->transform(), {0.5f, 0.5f}, {1, 1});
        rt->SetPivot(c.pivot);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        // No frame runs between the setters and this read, so the rect has to be current without a
        // layout pass.
        Rect r = rt->canvasRect();
        EXPECT_NEAR(r.x, c.expectedCanvas.x, 1e-3);
        EXPECT_NEAR(r.y, c.expectedCanvas.y, 1e-3);
        EXPECT_NEAR(r.width, c.expectedCanvas.width, 1e-3);
        EXPECT_NEAR(r.height, c.expectedCanvas.height, 1e-3);
        EXPECT_NEAR(rt->rect().width, c.expectedSize.x, 1e-3);
        // The local rect is measured from the pivot: a width of 200 gives x = -100 for a centred
        // pivot and 0 for a left one.
        EXPECT_NEAR(rt->rect().x, -c.pivot.x * c.expectedSize.x, 1e-3);
        // The Transform mirrors the pivot, relative to the parent's pivot (the panel's centre).
        Vector3 local = rt->transform()->localPosition();
        // Adding the pivot's share of the size to the corner gives the pivot's canvas position.
        // For the top-right case that is 980 + 50 = 1030, so the local x is 1030 - 540 = 490.
        EXPECT_NEAR(local.x, r.x + c.pivot.x * r.width - 540, 1e-3);
        EXPECT_NEAR(local.y, r.y + c.pivot.y * r.height - 460, 1e-3);
        auto corners = rt->GetWorldCorners();
        // Corner 0 lies on the left edge and corner 2 on the top edge.
        EXPECT_NEAR(corners[0].x, r.xMin(), 1e-3);
        EXPECT_NEAR(corners[2].y, r.yMax(), 1e-3);
    }
}

TEST_F(RectTransformTest, ScreenCornersAreCanvasCornersTimesTheScale) {
    CanvasObject->AddComponent<CanvasScaler>();
    Screen::SetSize(540, 960);
    // The scaler gets a frame to take in the new screen size before anything is measured; the
    // expected scale is 0.5.
    Frames(1);
    RectTransform* rt = MakeRect("Box", Panel->transform(), {0, 0}, {100, 100}, {50, 50});
    auto canvas = rt->GetWorldCorners();
    auto screen = rt->GetScreenCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(screen[i].x, canvas[i].x * 0.5f, 1e-3);
        EXPECT_NEAR(screen[i].y, canvas[i].y * 0.5f, 1e-3);
    }
    // The box's centre is at canvas (90, 110), so its corner is at (40, 60), which halves to (20,
    // 30).
    EXPECT_NEAR(rt->screenRect().x, 20, 1e-3);
    EXPECT_NEAR(rt->screenRect().y, 30, 1e-3);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionWithIt) {
    RectTransform* rt = MakeRect("Box", Panel->transform(), {1, 0}, {100, 100}, {-60, 70});
    Vector3 p = rt->transform()->localPosition();
    // Only the Transform is written. The anchored position has to take the same offset: -60 - 15 =
    // -75 and 70 + 25 = 95.
    rt->transform()->SetLocalPosition({p.x - 15, p.y + 25, p.z});
    EXPECT_NEAR(rt->anchoredPosition().x, -75, 1e-4);
    EXPECT_NEAR(rt->anchoredPosition().y, 95, 1e-4);
    // The layout pass keeps the moved place instead of snapping back.
    Frames(1);
    // If layout worked from the old anchored position, x would return to -60 here.
    EXPECT_NEAR(rt->anchoredPosition().x, -75, 1e-4);
    EXPECT_NEAR(rt->transform()->localPosition().x, p.x - 15, 1e-4);
}

TEST_F(RectTransformTest, AParentResizeKeepsAnchoredPositionsAndMovesChildrenAtLayout) {
    RectTransform* rt = MakeRect("Box", Panel->transform(), {1, 1}, {100, 100}, {-50, -50});
    Panel->SetSizeDelta({600, 800});
    // Read before the frame: the resize itself must leave the child's offset from its anchor
    // alone.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-50, -50));
    Frames(1);
    Rect r = rt->canvasRect();
    // The panel shrank around its centre (540): its right edge is now at 840.
    EXPECT_NEAR(r.xMax(), 840, 1e-3);
    EXPECT_NEAR(r.yMax(), 860, 1e-3);
}

TEST_F(RectTransformTest, SizeHelpersKeepTheAnchorsOrPinToAnEdge) {
    RectTransform* rt = MakeRect("Strip", Panel->transform(), {0.5f, 0.5f}, {10, 10});
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    // The anchors span the panel's full width, so a 300 wide strip needs a delta of 300 - 1000 =
    // -700.
    EXPECT_NEAR(rt->sizeDelta().x, 300 - 1000, 1e-3);
    EXPECT_NEAR(rt->rect().width, 300, 1e-3);

    // Each call settles one axis, Top the vertical and Right the horizontal. All four values are
    // read after both calls, so the second must not disturb the first: top 840 with height 80,
    // right 1010 with width 200.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 80);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 30, 200);
    Rect r = rt->canvasRect();
    EXPECT_NEAR(r.yMax(), 860 - 20, 1e-3);
    EXPECT_NEAR(r.height, 80, 1e-3);
    EXPECT_NEAR(r.xMax(), 1040 - 30, 1e-3);
    EXPECT_NEAR(r.width, 200, 1e-3);
}

TEST_F(RectTransformTest, ScaleOnTheTransformScalesTheDrawnRectAroundThePivot) {
    RectTransform* rt = MakeRect("Box", Panel->transform(), {0.5f, 0.5f}, {200, 100});
    rt->transform()->SetLocalScale({0.5f, 0.5f, 1});
    Rect r = rt->canvasRect();
    EXPECT_NEAR(r.width, 100, 1e-3);
    // The pivot is in the middle, so halving the scale leaves the centre where it was.
    EXPECT_NEAR(r.center().x, 540, 1e-3);
    // Layout still sees the unscaled size.
    EXPECT_NEAR(rt->rect().width, 200, 1e-3);
}

} // namespace
