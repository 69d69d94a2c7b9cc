#include "platform/render/RenderPipeline.h"

#include "platform/RenderFixture.h"
#include "platform/core/Prefabs.h"
#include "platform/render/SpriteMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using EngineTests::RenderFixture;

namespace {

class RenderPipelineTest : public RenderFixture {};

void ExpectCorner(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

// Distinct x (or y) edges of a set of quads, sorted: the cuts of a nine-slice.
std::vector<float> Edges(const std::vector<DrawQuad>& quads, bool x) {
    std::vector<float> out;
    for (const auto& q : quads)
        for (const auto& c : q.corners) {
            float v = x ? c.x : c.y;
            if (std::none_of(out.begin(), out.end(), [v](float e) { return std::abs(e - v) < 1e-2f; }))
                out.push_back(v);
        }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST_F(RenderPipelineTest, DrawOrderIsSortingOrderThenHierarchyOrder) {
    GameObject* board = GameObject::Create("Board");
    AddSprite("Piece A", {0, 0, 0}, 60, board->transform());
    AddSprite("Cell", {0, 0, 0}, 10, board->transform());
    AddSprite("Piece B", {0, 0, 0}, 60, board->transform());
    SpriteRenderer* dragged = AddSprite("Dragged", {0, 0, 0}, 100);
    AddSprite("Background", {0, 0, 0}, -5);
    AddSprite("Shadow", {0, 0, 0}, 60);
    // Equal orders keep hierarchy order: A and B (children of the earlier root) before Shadow.
    Frames(1);
    EXPECT_EQ(DrawnSources(),
              (std::vector<std::string>{"Background", "Cell", "Piece A", "Piece B", "Shadow", "Dragged"}));

    // Moving A behind its sibling in the hierarchy moves it in the draw order too.
    GameObject::Find("Board/Piece A")->transform()->SetAsLastSibling();
    Frames(1);
    EXPECT_EQ(DrawnSources(),
              (std::vector<std::string>{"Background", "Cell", "Piece B", "Piece A", "Shadow", "Dragged"}));

    // A changed sorting order takes effect on the next frame.
    dragged->SetSortingOrder(0);
    Frames(1);
    EXPECT_EQ(DrawnSources(),
              (std::vector<std::string>{"Background", "Dragged", "Cell", "Piece B", "Piece A", "Shadow"}));
}

TEST_F(RenderPipelineTest, OnlyLiveRenderersWithASpriteAreDrawn) {
    AddSprite("Shown", {0, 0, 0});
    AddSprite("Disabled", {0, 0, 0})->SetEnabled(false);
    AddSprite("Inactive", {0, 0, 0})->gameObject()->SetActive(false);
    GameObject* hiddenParent = GameObject::Create("Hidden Parent");
    AddSprite("Under Inactive", {0, 0, 0}, 0, hiddenParent->transform());
    hiddenParent->SetActive(false);
    AddSprite("No Sprite", {0, 0, 0})->SetSprite(nullptr);
    SpriteRenderer* doomed = AddSprite("Destroyed Now", {0, 0, 0});
    Object::DestroyImmediate(doomed->gameObject());
    Frames(1);
    EXPECT_EQ(DrawnSources(), (std::vector<std::string>{"Shown"}));
}

TEST_F(RenderPipelineTest, AnObjectMarkedForDestructionIsStillDrawnInThatFrame) {
    class DestroyInUpdate : public Component {
    public:
        void Update() override { Object::Destroy(gameObject()); }
    };
    AddSprite("Leaving", {0, 0, 0})->gameObject()->AddComponent<DestroyInUpdate>();
    Frames(1); // marked in Update, destroyed at the frame's end, after render
    EXPECT_EQ(GameObject::Find("Leaving"), nullptr);
    EXPECT_EQ(DrawnSources(), (std::vector<std::string>{"Leaving"}));
    Frames(1);
    EXPECT_TRUE(DrawnSources().empty());
}

TEST_F(RenderPipelineTest, KeptFrameNamesOutliveTheirObjects) {
    AddSprite("Transient", {0, 0, 0});
    Frames(1);
    Object::DestroyImmediate(GameObject::Find("Transient"));
    Rt->scene().FlushDestroyed();
    ASSERT_EQ(Backend->LastFrame().Size(), 1u);
    EXPECT_STREQ(Backend->LastFrame().Quads()[0].source, "Transient");
}

TEST_F(RenderPipelineTest, SimpleQuadFollowsPositionRotationScaleCameraAndTint) {
    MainCamera->transform()->SetPosition({1, 0, -10});
    MainCamera->SetBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1));
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({2, 1, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    SpriteRenderer* r = AddSprite("Child", {0, 0, 0}, 0, parent->transform());
    r->transform()->SetLocalPosition({0.5f, 0, 0});
    r->transform()->SetLocalEulerZ(90);
    r->SetColor(Color(1, 0.5f, 0.25f, 0.5f));
    Frames(1);

    const DrawList& frame = Backend->LastFrame();
    EXPECT_EQ(frame.clearColor, Color(0.1f, 0.2f, 0.3f, 1));
    ASSERT_EQ(frame.Size(), 1u);
    const DrawQuad& q = frame.Quads()[0];
    // Centre: parent (2,1) + 2×(0.5,0) = (3,1) in the world; the camera at x=1 puts it 2 units
    // right of the screen centre. The 1×1 sprite is 2 units wide after the parent's scale, turned
    // a quarter: its local bottom-left (-0.5,-0.5) lands at world offset (+1,-1).
    Vector2 centre{540 + 2 * PixelsPerUnit, 960 + 1 * PixelsPerUnit};
    ExpectCorner(q.corners[0], {centre.x + PixelsPerUnit, centre.y - PixelsPerUnit});
    ExpectCorner(q.corners[1], {centre.x + PixelsPerUnit, centre.y + PixelsPerUnit});
    ExpectCorner(q.corners[2], {centre.x - PixelsPerUnit, centre.y + PixelsPerUnit});
    ExpectCorner(q.corners[3], {centre.x - PixelsPerUnit, centre.y - PixelsPerUnit});
    EXPECT_EQ(q.color, Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(q.texture, r->sprite()->texture());
    EXPECT_FALSE(q.clipped);
    EXPECT_EQ(r->bounds(), Rect(2, 0, 2, 2));
}

TEST_F(RenderPipelineTest, SpriteRectAndPivotChooseTheUvsAndTheOffset) {
    // A 64×32 atlas; the sprite is the lower part of its right half (32×16 at x=32), pivot at its
    // bottom-left, 32 px per unit.
    auto atlas = std::make_shared<Texture>(64, 32, "atlas");
    auto sprite = Sprite::Create(atlas, Rect(32, 0, 32, 16), {0, 0}, 32.0f);
    SpriteRenderer* r = AddSprite("Atlas Piece", {0, 0, 0});
    r->SetSprite(sprite);
    Frames(1);
    const DrawQuad& q = Backend->LastFrame().Quads()[0];
    ExpectCorner(q.corners[0], {540, 960});
    ExpectCorner(q.corners[2], {540 + PixelsPerUnit, 960 + 0.5f * PixelsPerUnit});
    // u over the right half; the rect's bottom (y=0) is the texture's last row (v=1).
    ExpectCorner(q.uv[0], {0.5f, 1.0f});
    ExpectCorner(q.uv[2], {1.0f, 0.5f});

    r->SetFlipX(true);
    Frames(1);
    const DrawQuad& f = Backend->LastFrame().Quads()[0];
    // Mirrored around the object's origin: now left of it, with the uvs reversed.
    ExpectCorner(f.corners[0], {540 - PixelsPerUnit, 960});
    ExpectCorner(f.uv[0], {1.0f, 1.0f});
    ExpectCorner(f.uv[1], {0.5f, 1.0f});
    EXPECT_EQ(r->bounds(), Rect(-1, 0, 1, 0.5f));
}

TEST_F(RenderPipelineTest, SlicedSpriteMakesNineQuadsWithBordersAtTheirWorldSize) {
    // 100×100 px at 100 px per unit with 20 px borders: borders are 0.2 world units.
    SpriteRenderer* r = AddSprite("Panel", {0, 0, 0});
    r->SetSprite(MakeSprite(100, 100, "Rounded", SpriteBorder{20, 20, 20, 20}));
    r->SetDrawMode(SpriteDrawMode::Sliced);
    r->SetSize({3, 2});
    Frames(1);
    const auto& quads = Backend->LastFrame().Quads();
    ASSERT_EQ(quads.size(), 9u);
    const float b = 0.2f * PixelsPerUnit;
    std::vector<float> xs = Edges(quads, true), ys = Edges(quads, false);
    ASSERT_EQ(xs.size(), 4u);
    ASSERT_EQ(ys.size(), 4u);
    float left = 540 - 1.5f * PixelsPerUnit, bottom = 960 - 1.0f * PixelsPerUnit;
    EXPECT_NEAR(xs[0], left, 1e-2f);
    EXPECT_NEAR(xs[1], left + b, 1e-2f);
    EXPECT_NEAR(xs[2], left + 3 * PixelsPerUnit - b, 1e-2f);
    EXPECT_NEAR(xs[3], left + 3 * PixelsPerUnit, 1e-2f);
    EXPECT_NEAR(ys[1], bottom + b, 1e-2f);
    EXPECT_NEAR(ys[2], bottom + 2 * PixelsPerUnit - b, 1e-2f);
    // The corner quads show exactly the border pixels of the texture: the bottom-left one spans
    // u 0..0.2 and, v being 0 at the top row, v 1..0.8.
    const DrawQuad& corner = quads[0];
    ExpectCorner(corner.uv[0], {0.0f, 1.0f});
    ExpectCorner(corner.uv[2], {0.2f, 0.8f});
    EXPECT_EQ(r->bounds(), Rect(-1.5f, -1, 3, 2));
}

TEST_F(RenderPipelineTest, SlicedSmallerThanItsBordersSqueezesThemAndDropsTheEmptyMiddle) {
    struct Case {
        SpriteBorder border;
        Vector2 size;
        std::size_t quads;
    } cases[] = {
        {{20, 20, 20, 20}, {0.4f, 0.4f}, 4}, // borders fill it exactly: no middle row or column
        {{20, 20, 20, 20}, {0.2f, 1.0f}, 6}, // too narrow: borders halved, no middle column
        {{0, 20, 0, 20}, {2.0f, 1.0f}, 3},   // only top and bottom borders
        {{0, 0, 0, 0}, {2.0f, 1.0f}, 1},     // no border: one stretched quad
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quads));
        SpriteRenderer* r = AddSprite("Panel", {0, 0, 0});
        r->SetSprite(MakeSprite(100, 100, "Rounded", c.border));
        r->SetDrawMode(SpriteDrawMode::Sliced);
        r->SetSize(c.size);
        Frames(1);
        EXPECT_EQ(Backend->LastFrame().Size(), c.quads);
        std::vector<float> xs = Edges(Backend->LastFrame().Quads(), true);
        EXPECT_NEAR(xs.back() - xs.front(), c.size.x * PixelsPerUnit, 1e-2f);
        Object::DestroyImmediate(r->gameObject());
    }
}

TEST_F(RenderPipelineTest, OverlaysComeAfterTheWorldInRegistrationOrderUntilReset) {
    AddSprite("World", {0, 0, 0}, 1000);
    auto overlay = [](const char* name) { return [name](DrawList& list) { list.Add().source = name; }; };
    Subscription canvas = RenderPipeline::AddOverlay(overlay("Canvas"));
    Subscription popup = RenderPipeline::AddOverlay(overlay("Popup"));
    Frames(1);
    EXPECT_EQ(DrawnSources(), (std::vector<std::string>{"World", "Canvas", "Popup"}));
    canvas.Reset();
    Frames(1);
    EXPECT_EQ(DrawnSources(), (std::vector<std::string>{"World", "Popup"}));
    popup.Reset();
    EXPECT_EQ(RenderPipeline::OverlayCount(), 0u);
}

TEST_F(RenderPipelineTest, WithoutACameraOnlyTheOverlaysAreDrawnOnBlack) {
    AddSprite("World", {0, 0, 0});
    Object::DestroyImmediate(MainCamera->gameObject());
    Subscription ui = RenderPipeline::AddOverlay([](DrawList& list) { list.Add().source = "Canvas"; });
    Frames(1);
    EXPECT_EQ(DrawnSources(), (std::vector<std::string>{"Canvas"}));
    EXPECT_EQ(Backend->LastFrame().clearColor, Color::Black());
}

TEST_F(RenderPipelineTest, CollectDrawOrderMatchesTheFrame) {
    AddSprite("Top", {0, 0, 0}, 5);
    AddSprite("Bottom", {0, 0, 0}, -5);
    AddSprite("Middle", {0, 0, 0}, 0);
    std::vector<SpriteRenderer*> order;
    RenderPipeline::CollectDrawOrder(order);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->name(), "Bottom");
    EXPECT_EQ(order[1]->name(), "Middle");
    EXPECT_EQ(order[2]->name(), "Top");
}

// The frame skips subtrees that hold nothing to draw, counted as renderers come and go and
// objects move; each change below must show in the next frame as it would with no skipping.
TEST_F(RenderPipelineTest, SpritesMovedAddedOrRemovedUnderEmptyObjectsAreDrawnAsEverWere) {
    GameObject* empty = GameObject::Create("Empty");
    GameObject* inner = GameObject::Create("Inner");
    inner->transform()->SetParent(empty->transform(), false);
    GameObject* other = GameObject::Create("Other");
    SpriteRenderer* moved = AddSprite("Moved", {0, 0, 0}, 1, other->transform());
    using Names = std::vector<std::string>;
    struct Step {
        const char* what;
        std::function<void()> act;
        Names drawn;
    };
    SpriteRenderer* added = nullptr;
    const std::vector<Step> steps = {
        {"a sprite moved under an empty tree",
         [&] { moved->transform()->SetParent(inner->transform(), false); },
         {"Moved"}},
        {"its tree moved under another object",
         [&] { empty->transform()->SetParent(other->transform()); },
         {"Moved"}},
        {"a sprite added to the empty middle",
         [&] {
             added = inner->AddComponent<SpriteRenderer>();
             added->SetSprite(MakeSprite(100, 100, "Inner"));
             added->SetSortingOrder(2);
         },
         {"Moved", "Inner"}},
        {"the first sprite destroyed", [&] { Object::DestroyImmediate(moved); }, {"Inner"}},
        {"a copy of the tree", [&] { Prefabs::Instantiate(empty)->SetName("Copy"); }, {"Inner", "Inner"}},
        {"the last sprite of the first tree destroyed", [&] { Object::DestroyImmediate(added); }, {"Inner"}},
        {"the copy's object destroyed with its sprite",
         [&] { Object::DestroyImmediate(GameObject::Find("Copy")); },
         {}},
        {"a sprite again under the emptied tree",
         [&] {
             AddSprite("Late", {0, 0, 0}, 0, inner->transform());
         },
         {"Late"}},
    };
    for (const Step& step : steps) {
        step.act();
        Frames(1);
        EXPECT_EQ(DrawnSources(), step.drawn) << step.what;
    }
}
