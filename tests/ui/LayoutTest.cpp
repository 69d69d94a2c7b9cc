#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A 600×1000 panel with its top-left corner at canvas (240, 1460).
class LayoutTest : public UiTests::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Panel = MakeRect("Panel", nullptr, {0.5f, 0.5f}, {600, 1000});
    }
    std::vector<RectTransform*> Children(int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(MakeRect("Child" + std::to_string(i), Panel->transform(), {0.5f, 0.5f}, size));
        return out;
    }
    // Top-left of a child relative to the panel's top-left, y growing downwards.
    Vector2 TopLeft(RectTransform* r) const {
        Rect c = r->canvasRect();
        return {c.xMin() - 240, 1460 - c.yMax()};
    }
    RectTransform* Panel = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    auto* group = Panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 20, 30, 40});
    group->SetSpacing(5);
    auto kids = Children(3, {100, 50});
    kids[1]->SetSizeDelta({200, 80});
    struct Case {
        TextAnchor alignment;
        std::vector<Vector2> topLefts;
    } cases[] = {
        {TextAnchor::UpperLeft, {{10, 30}, {10, 85}, {10, 170}}},
        // Inner 570 × 930; the stack is 190 high; centred across, middle down.
        {TextAnchor::MiddleCenter, {{10 + 235, 30 + 370}, {10 + 185, 30 + 425}, {10 + 235, 30 + 510}}},
        {TextAnchor::LowerRight, {{10 + 470, 30 + 740}, {10 + 370, 30 + 795}, {10 + 470, 30 + 880}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group->SetChildAlignment(c.alignment);
        Frames(1);
        for (std::size_t i = 0; i < kids.size(); ++i) {
            EXPECT_NEAR(TopLeft(kids[i]).x, c.topLefts[i].x, 1e-3) << i;
            EXPECT_NEAR(TopLeft(kids[i]).y, c.topLefts[i].y, 1e-3) << i;
        }
    }
    // Stretched across, and an inactive child takes no room.
    group->SetChildAlignment(TextAnchor::UpperLeft);
    group->SetChildControlWidth(true);
    kids[1]->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_NEAR(kids[0]->rect().width, 570, 1e-3);
    EXPECT_NEAR(TopLeft(kids[2]).y, 30 + 50 + 5, 1e-3);
    EXPECT_EQ(group->PreferredSize(), Vector2(570 + 30, 50 + 5 + 50 + 70));
}

TEST_F(LayoutTest, HorizontalGroupLinesChildrenUp) {
    auto* group = Panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    auto kids = Children(3, {100, 50});
    Frames(1);
    EXPECT_NEAR(TopLeft(kids[2]).x, 220, 1e-3);
    EXPECT_NEAR(TopLeft(kids[2]).y, 0, 1e-3);
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
    auto* grid = Panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 80});
    grid->SetSpacing({20, 10});
    grid->SetPadding({15, 15, 25, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    auto kids = Children(6, {10, 10});
    Frames(1);
    const Vector2 expected[] = {{15, 25}, {135, 25}, {255, 25}, {375, 25}, {15, 115}, {135, 115}};
    for (std::size_t i = 0; i < kids.size(); ++i) {
        EXPECT_NEAR(TopLeft(kids[i]).x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(TopLeft(kids[i]).y, expected[i].y, 1e-3) << i;
        EXPECT_EQ(kids[i]->rect().size(), Vector2(100, 80));
    }
    EXPECT_EQ(grid->PreferredSize(), Vector2(4 * 100 + 3 * 20 + 30, 2 * 80 + 10 + 25));

    // Centred: the block of four columns (460 wide) sits in the middle of the 570 inner width.
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    Frames(1);
    EXPECT_NEAR(TopLeft(kids[0]).x, 15 + 55, 1e-3);

    // Flexible: as many columns as fit the inner width.
    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    EXPECT_EQ(grid->ColumnsFor(6), 4);
    Panel->SetSizeDelta({400, 1000});
    EXPECT_EQ(grid->ColumnsFor(6), 3);
}

TEST_F(LayoutTest, AFitterGrowsTheContentToItsRows) {
    auto* group = Panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    Panel->SetPivot({0.5f, 1});
    auto* fitter = Panel->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Children(5, {100, 100});
    Frames(1);
    EXPECT_NEAR(Panel->rect().height, 5 * 100 + 4 * 10, 1e-3);
    EXPECT_NEAR(Panel->rect().width, 600, 1e-3);
}

TEST_F(LayoutTest, AFitterSizesATextToItsString) {
    RectTransform* rt = MakeRect("Label", nullptr, {0.5f, 0.5f}, {10, 10});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("Relax");
    text->SetWrapping(false);
    auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frames(1);
    EXPECT_EQ(rt->rect().size(), Vector2(5 * 20, 48));
}

// Layout is done at step 7: nothing placed is visible in Start or the first Update.
class LayoutProbe : public Component {
public:
    RectTransform* Child = nullptr;
    std::vector<float> SeenInUpdate;
    float SeenInStart = -1;
    void Start() override { SeenInStart = Child->canvasRect().yMax(); }
    void Update() override { SeenInUpdate.push_back(Child->canvasRect().yMax()); }
};

// The pass hands each rect its parent's rect on the way down; what it writes must be what each
// rect would work out alone, climbing to the canvas, also after the screen changed size.
TEST_F(LayoutTest, ThePassPlacesEveryRectWhereItsOwnValuesPutIt) {
    auto* group = Panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 20, 30, 40});
    std::vector<RectTransform*> all{Panel};
    for (RectTransform* row : Children(3, {400, 200})) {
        all.push_back(row);
        RectTransform* inset = MakeRect("Inset", row->transform(), {0, 0}, {0, 0});
        inset->SetStretch(12, 8, 30, 4);
        all.push_back(inset);
        all.push_back(MakeRect("Corner", inset->transform(), {1, 1}, {50, 40}, {-25, -20}));
    }
    for (Vector2 screen : {Vector2{1080, 1920}, Vector2{720, 1600}}) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Frames(1);
        for (RectTransform* r : all) {
            const Vector3 placed = r->transform()->localPosition();
            r->ApplyToTransform();
            EXPECT_EQ(r->transform()->localPosition(), placed) << r->gameObject()->name();
        }
    }
}

// A Transform moved directly (a tween) between two passes keeps its place: the pass takes the
// move into the anchored position instead of snapping back.
TEST_F(LayoutTest, ThePassKeepsARectMovedByItsTransform) {
    RectTransform* box = MakeRect("Box", Panel->transform(), {1, 0}, {100, 100}, {-60, 70});
    Frames(1);
    const Vector3 p = box->transform()->localPosition();
    box->transform()->SetLocalPosition({p.x - 15, p.y + 25, p.z});
    Frames(1);
    EXPECT_NEAR(box->transform()->localPosition().x, p.x - 15, 1e-4);
    EXPECT_NEAR(box->transform()->localPosition().y, p.y + 25, 1e-4);
    Panel->SetSizeDelta({500, 900});
    Frames(1);
    // Still 75 in from the right edge, now at 790, and 95 above the bottom, now at 510.
    EXPECT_NEAR(box->canvasRect().center().x, 790 - 75, 1e-3);
    EXPECT_NEAR(box->canvasRect().center().y, 510 + 95, 1e-3);
}

TEST_F(LayoutTest, LayoutIsReadyOnlyAfterTheFirstFrame) {
    Panel->gameObject()->AddComponent<VerticalLayoutGroup>()->SetPadding({0, 0, 100, 0});
    auto kids = Children(1, {100, 50});
    auto* probe = GameObject::Create("Probe")->AddComponent<LayoutProbe>();
    probe->Child = kids[0];
    Frames(2);
    EXPECT_NEAR(probe->SeenInStart, 960 + 25, 1e-3); // still where it was built
    ASSERT_EQ(probe->SeenInUpdate.size(), 2u);
    EXPECT_NEAR(probe->SeenInUpdate[0], 960 + 25, 1e-3);
    EXPECT_NEAR(probe->SeenInUpdate[1], 1460 - 100, 1e-3);
}

} // namespace
