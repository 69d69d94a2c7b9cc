#include "platform/ui/ScrollRect.h"
#include "platform/core/Time.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// A 600×600 viewport at the screen's centre (y 660..1260) over a 600×1800 content anchored at
// its top; the content's anchored y is how far it has been scrolled up.
class ScrollRectTest : public UiTests::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Image* view = MakeImage("List", nullptr, {0.5f, 0.5f}, {600, 600});
        Scroll = view->gameObject()->AddComponent<ScrollRect>();
        Content = MakeRect("Content", view->transform(), {0.5f, 1}, {600, 1800});
        Content->SetPivot({0.5f, 1});
        Content->SetAnchoredPosition({0, 0});
        Scroll->SetContent(Content);
        Frames(1);
    }
    float Y() const { return Content->anchoredPosition().y; }

    ScrollRect* Scroll = nullptr;
    RectTransform* Content = nullptr;
};

TEST_F(ScrollRectTest, DraggingPastTheTopShowsOnlyTheRubberBandedPart) {
    // Pull down by 200 at the top: over-stretch o = -200 shown as RubberDelta.
    Input::InjectTouchDown({540, 900});
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
        Input::InjectTouchMove({540, 900.0f - 50.0f * static_cast<float>(i)});
        Frames(1);
    }
    float expected = -(1.0f - 1.0f / (200.0f * 0.55f / 600.0f + 1.0f)) * 600.0f;
    EXPECT_NEAR(Y(), expected, 1e-3);
    EXPECT_NEAR(ScrollRect::RubberDelta(-200, 600), expected, 1e-4);
    EXPECT_TRUE(Scroll->isDragging());

    // Held still, the finger is what keeps it out there.
    Frames(30);
    EXPECT_NEAR(Y(), expected, 1e-3);
    // Released, it eases back to the edge and stays there.
    Input::InjectTouchUp({540, 700});
    Frames(1);
    float previous = Y();
    EXPECT_GT(previous, expected);
    Frames(1);
    EXPECT_GT(Y(), previous) << "easing back, not jumping";
    Frames(30);
    EXPECT_NEAR(Y(), 0, 1.0) << "mostly back within half a second";
    Frames(90);
    EXPECT_NEAR(Y(), 0, 0.01);
    EXPECT_EQ(Scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdgeAndUnrestrictedDoesNot) {
    struct Case {
        ScrollRect::MovementType type;
        float expected;
    } cases[] = {{ScrollRect::MovementType::Clamped, 0.0f},
                 {ScrollRect::MovementType::Unrestricted, -200.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Scroll->SetMovementType(c.type);
        Scroll->SetInertia(false);
        Content->SetAnchoredPosition({0, 0});
        Drag({540, 900}, {540, 700}, 4);
        EXPECT_NEAR(Y(), c.expected, 1e-3);
        Frames(30);
        EXPECT_NEAR(Y(), c.expected, 1e-3);
    }
}

TEST_F(ScrollRectTest, InertiaDecaysOnUnscaledTimeAndStopsBelowOneUnitPerSecond) {
    Time::SetTimeScale(0.0f); // a paused game still scrolls its menus
    Content->SetAnchoredPosition({0, 300});
    Frames(1);
    Scroll->SetVelocity({0, 400});
    float start = Y();
    Frames(1);
    float v1 = 400.0f * std::pow(0.135f, 1.0f / 60.0f);
    EXPECT_NEAR(Scroll->velocity().y, v1, 1e-3);
    EXPECT_NEAR(Y(), start + v1 / 60.0f, 1e-3);
    Frames(59);
    EXPECT_NEAR(Scroll->velocity().y, 400.0f * 0.135f, 0.05);
    // 400 × 0.135^t falls below 1 at t = ln(400) / ln(1 / 0.135) ≈ 2.992 s: frame 180.
    Frames(118);
    EXPECT_GT(Scroll->velocity().y, 1.0f);
    Frames(2);
    EXPECT_EQ(Scroll->velocity().y, 0.0f);
    float rest = Y();
    Frames(5);
    EXPECT_EQ(Y(), rest);
    // The glide covered the geometric sum of its 179 moving frames.
    float r = std::pow(0.135f, 1.0f / 60.0f);
    EXPECT_NEAR(rest - start, 400.0f / 60.0f * r * (1 - std::pow(r, 179.0f)) / (1 - r), 0.05f);
    Time::SetTimeScale(1.0f);
}

TEST_F(ScrollRectTest, AFlingKeepsGlidingAfterRelease) {
    Drag({540, 700}, {540, 1000}, 3);
    float atRelease = Y();
    EXPECT_GT(Scroll->velocity().y, 100.0f);
    Frames(10);
    EXPECT_GT(Y(), atRelease + 20.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    // At the top the content's bottom is 1200 below the view's: fully scrolled up is 1.
    EXPECT_NEAR(Scroll->verticalNormalizedPosition(), 1.0f, 1e-5);
    Scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), 1200, 1e-3);
    Scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 900, 1e-3);
    EXPECT_NEAR(Scroll->verticalNormalizedPosition(), 0.25f, 1e-5);
    // Moving back inside the edges needs no offset.
    EXPECT_EQ(Scroll->CalculateOffset({}), Vector2(0, 0));
    EXPECT_NEAR(Scroll->CalculateOffset({0, 400}).y, -100, 1e-3);
}

TEST_F(ScrollRectTest, TheViewportClipsTheContent) {
    MakeImage("Row", Content->transform(), {0.5f, 1}, {600, 100}, {0, -50});
    DrawList list;
    Frames(1);
    UiSystem::DrawAll(list);
    bool sawRow = false;
    for (const DrawQuad& q : list.Quads()) {
        if (std::string(q.source) != "Row") continue;
        sawRow = true;
        EXPECT_TRUE(q.clipped);
        EXPECT_NEAR(q.clip.y, 660, 1e-3);
        EXPECT_NEAR(q.clip.height, 600, 1e-3);
    }
    EXPECT_TRUE(sawRow);
    // A row scrolled out of the view (now at y 1310..1410, still on screen) cannot be touched.
    Content->SetAnchoredPosition({0, 150});
    Frames(1);
    EXPECT_EQ(UiSystem::Raycast({540, 1350}), nullptr);
    Content->SetAnchoredPosition({0, 0});
    Frames(1);
    EXPECT_NE(UiSystem::Raycast({540, 1210}), nullptr);
}

// Only what some of shows inside the view is drawn: a long list fills quads for its visible rows.
TEST_F(ScrollRectTest, RowsWhollyOutsideTheViewFillNoQuads) {
    struct Case {
        float scrolled;
        bool drawn;
    } cases[] = {{0, true}, {100, true}, {160, false}, {-460, true}, {-560, false}};
    // A row at 50..150 below the content's top, the view 600 tall.
    MakeImage("Row", Content->transform(), {0.5f, 1}, {600, 100}, {0, -100});
    Scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrolled);
        Content->SetAnchoredPosition({0, c.scrolled});
        Frames(1);
        DrawList list;
        UiSystem::DrawAll(list);
        bool sawRow = false;
        for (const DrawQuad& q : list.Quads())
            sawRow = sawRow || std::string(q.source) == "Row";
        EXPECT_EQ(sawRow, c.drawn);
    }
}

// Culling goes by where a row is drawn, whatever put it there: a holder moved by its Transform
// alone (a tween), scaled, or a plain object without a rect between the row and the list.
TEST_F(ScrollRectTest, RowsAreCulledWhereTheyAreDrawnNotWhereTheirValuesSay) {
    struct Case {
        const char* what;
        float moveY; // the holder's Transform moved by this, bypassing its rect
        float scale; // the holder's scale
        bool plain;  // a plain object (no rect) between holder and row
        bool drawn;
    } cases[] = {
        {"in view", 0, 1, false, true},
        {"tweened out below", -700, 1, false, false},
        {"tweened out above", 700, 1, false, false},
        {"scaled up into view", -700, 20, false, true},
        {"plain object in view", 0, 1, true, true},
        {"plain object moved out", -700, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* holder = MakeRect("Holder", Content->transform(), {0.5f, 1}, {600, 100}, {0, -100});
        Transform* parent = holder->transform();
        if (c.plain) {
            GameObject* plain = GameObject::Create("Plain");
            plain->transform()->SetParent(parent, false);
            parent = plain->transform();
        }
        MakeImage("Row", parent, {0.5f, 0.5f}, {600, 100});
        Frames(1);
        const Vector3 p = holder->transform()->localPosition();
        holder->transform()->SetLocalPosition({p.x, p.y + c.moveY, p.z});
        holder->transform()->SetLocalScale({c.scale, c.scale, 1});
        DrawList list;
        UiSystem::DrawAll(list);
        bool sawRow = false;
        for (const DrawQuad& q : list.Quads())
            sawRow = sawRow || std::string(q.source) == "Row";
        EXPECT_EQ(sawRow, c.drawn);
        Object::DestroyImmediate(holder->gameObject());
    }
}

// A masked segment of the list scrolled wholly out of view draws nothing, while the walks that
// are not drawing (widget queries, the scene dump) still see every graphic in it.
TEST_F(ScrollRectTest, ASegmentOutOfViewDrawsNothingButStaysInTheWidgetWalk) {
    RectTransform* segment = MakeRect("Segment", Content->transform(), {0.5f, 1}, {600, 300}, {0, -150});
    segment->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Row", segment->transform(), {0.5f, 0.5f}, {600, 100});
    Scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    for (float scrolled : {0.0f, 400.0f, -700.0f}) {
        SCOPED_TRACE(scrolled);
        Content->SetAnchoredPosition({0, scrolled});
        Frames(1);
        DrawList list;
        UiSystem::DrawAll(list);
        bool drawn = false;
        for (const DrawQuad& q : list.Quads())
            drawn = drawn || std::string(q.source) == "Row";
        EXPECT_EQ(drawn, scrolled == 0.0f);
        bool walked = false;
        UiSystem::ForEachGraphic(
            [&](Graphic& g, const DrawContext&) { walked = walked || g.gameObject()->name() == "Row"; });
        EXPECT_TRUE(walked);
    }
}

// The mouse wheel: a notch moves the content scrollSensitivity units, turned away towards the top
// of the list; only over the view; a Clamped list holds at its ends, an Elastic one springs back.
TEST_F(ScrollRectTest, TheWheelScrollsTheListUnderTheMouse) {
    struct Case {
        const char* name;
        ScrollRect::MovementType type;
        float start;
        Vector2 at;
        Vector2 notches;
        float right;     // the content's y on the frame of the turn (the spring may start at once)
        float tolerance; //   how far from it
        float settled;   // and once it has come to rest
    } cases[] = {
        {"towards the user: further down the list",
         ScrollRect::MovementType::Elastic,
         300,
         {540, 960},
         {0, -2},
         500,
         0,
         500},
        {"away: back towards the top",
         ScrollRect::MovementType::Elastic,
         300,
         {540, 960},
         {0, 1},
         200,
         0,
         200},
        {"a tilt moves a list that scrolls one way only",
         ScrollRect::MovementType::Elastic,
         300,
         {540, 960},
         {3, 0},
         600,
         0,
         600},
        {"outside the view nothing moves",
         ScrollRect::MovementType::Elastic,
         300,
         {540, 400},
         {0, -2},
         300,
         0,
         300},
        {"Clamped holds at the top", ScrollRect::MovementType::Clamped, 50, {540, 960}, {0, 2}, 0, 0, 0},
        {"Clamped holds at the end",
         ScrollRect::MovementType::Clamped,
         1150,
         {540, 960},
         {0, -2},
         1200,
         0,
         1200},
        {"Elastic goes past the top and springs back",
         ScrollRect::MovementType::Elastic,
         50,
         {540, 960},
         {0, 2},
         -150,
         60,
         0},
    };
    Scroll->SetScrollSensitivity(100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scroll->SetMovementType(c.type);
        Content->SetAnchoredPosition({0, c.start});
        Frames(1);
        Input::InjectMouseMove(c.at);
        Input::InjectMouseWheel(c.notches);
        Frames(1);
        EXPECT_NEAR(Y(), c.right, c.tolerance + 1e-3f);
        Frames(120);
        EXPECT_NEAR(Y(), c.settled, 0.01);
        EXPECT_EQ(Content->anchoredPosition().x, 0.0f) << "the list does not scroll sideways";
    }
}

TEST_F(ScrollRectTest, TheWheelStopsAGlide) {
    Content->SetAnchoredPosition({0, 300});
    Frames(1);
    Scroll->SetVelocity({0, 800});
    Frames(1);
    Input::InjectMouseMove({540, 960});
    Input::InjectMouseWheel({0, -1});
    Frames(1);
    EXPECT_EQ(Scroll->velocity(), Vector2(0, 0));
    const float after = Y();
    Frames(30);
    EXPECT_NEAR(Y(), after, 1e-3);
}

} // namespace

namespace {

class HorizontalScrollRectTest : public UiTests::UiFixture {};

TEST_F(HorizontalScrollRectTest, AHorizontalListRubberBandsAtItsLeftEndAndScrollsToItsRight) {
    Image* view = MakeImage("Tray", nullptr, {0.5f, 0.5f}, {600, 300});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    RectTransform* content = MakeRect("Pieces", view->transform(), {0, 0.5f}, {1800, 300});
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    Frames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5);
    Input::InjectTouchDown({400, 960});
    Frames(1);
    Input::InjectTouchMove({600, 980});
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition().x, ScrollRect::RubberDelta(200, 600), 1e-3);
    EXPECT_EQ(content->anchoredPosition().y, 0.0f) << "the other axis never moves";
    Input::InjectTouchUp({600, 980});
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(content->anchoredPosition().x, -1200, 1e-3);
}

} // namespace
