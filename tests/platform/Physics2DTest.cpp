/*
 * Checks point probes against box colliders: which object a zero-length ray finds when several
 * overlap, and how layers, draw order, hierarchy order, scale and rotation decide it. The fixture
 * loads an empty scene, Box builds test objects in it, and HitName turns a hit into a name that
 * can be compared. The last test compares the probe with a slow walk over the whole scene after
 * each of many random changes.
 */
#include "platform/physics/Physics2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class Physics2DTest : public Testing::EngineFixture {
public:
    // The base set-up has to run first, because the scene is loaded through Rt.
    void SetUp() override {
        EngineFixture::SetUp();
        Rt->LoadScene("s", [] {});
    }
    // A collider object with its drawn sprite on a child, as pieces are built.
    GameObject* Box(const char* name, Vector2 at, int layer, int order, Vector2 size = {1, 1}) {
        // The collider sits on this object and the renderer on its child, so the draw order can be
        // found only by looking down the tree. With the default size the box reaches half a unit
        // to each side of its centre.
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        GameObject* main = GameObject::Create("Main");
        // Passing false keeps the child's local pose, so the sprite sits where the parent is
        // instead of holding its old world position.
        main->transform()->SetParent(go->transform(), false);
        main->AddComponent<Renderer>()->SetSortingOrder(order);
        return go;
    }
};

// A miss becomes "none", so no test object may carry that name.
std::string HitName(const RaycastHit2D& hit) {
    return hit ? hit.transform->gameObject()->name() : "none";
}

} // namespace

TEST_F(Physics2DTest, PointProbeRespectsBoundsLayersAndTheTopmostDrawOrder) {
    // Along x, Holder covers -0.5 to 0.5, Low covers -0.3 to 0.7 and High covers -0.7 to 0.3. All
    // three overlap at the origin, where High wins with order 70, and at 0.65 just Low is left.
    Box("Holder", {0, 0}, 8, 55);
    Box("Low", {0.2f, 0}, 9, 60);
    Box("High", {-0.2f, 0}, 9, 70);
    GameObject* off = Box("Disabled", {0, 0}, 9, 99);
    // This box and the inactive one below have the highest orders, 99 and 100, so if either were
    // counted it would win at the origin and the first row would fail.
    off->GetComponent<BoxCollider2D>()->SetEnabled(false);
    GameObject* hidden = Box("Inactive", {0, 0}, 9, 100);
    hidden->SetActive(false);

    struct Case {
        Vector2 at;
        LayerMask mask;
        const char* expected;
    } cases[] = {
        {{0, 0}, LayerMask::Of({9}), "High"},
        {{0, 0}, LayerMask::Of({8}), "Holder"},
        {{0, 0}, LayerMask::Everything(), "High"},
        {{0.65f, 0}, LayerMask::Of({9}), "Low"},      // only Low reaches this far right
        {{0.5f, 0.5f}, LayerMask::Of({8}), "Holder"}, // on the corner: edges count
        {{3, 3}, LayerMask::Everything(), "none"},
        {{0, 0}, LayerMask::Nothing(), "none"},
    };
    for (const auto& c : cases) {
        // The zero direction makes the ray a probe of a single point, so the box at the origin is
        // not found from (3,3) in spite of the distance of 100.
        SCOPED_TRACE(std::string(c.expected) + " at " + std::to_string(c.at.x) + "," +
                     std::to_string(c.at.y));
        EXPECT_EQ(HitName(Physics2D::Raycast(c.at, Vector2::Zero(), 100.0f, c.mask)), c.expected);
    }
}

TEST_F(Physics2DTest, EqualDrawOrdersGoToTheOneLaterInHierarchy) {
    Box("First", {0, 0}, 0, 60);
    Box("Second", {0, 0}, 0, 60);
    EXPECT_EQ(HitName(Physics2D::Raycast({0, 0}, {0, 0})), "Second");
    // The orders and positions stay equal; just the sibling order changes, so the answer must
    // change with it.
    GameObject::Find("First")->transform()->SetAsLastSibling();
    EXPECT_EQ(HitName(Physics2D::Raycast({0, 0}, {0, 0})), "First");
}

TEST_F(Physics2DTest, ColliderFollowsScaleRotationAndParent) {
    GameObject* parent = GameObject::Create("Board");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* b = Box("Cell", {0, 0}, 0, 0, {1, 0.5f});
    b->transform()->SetParent(parent->transform(), false);
    // Without the turn the box would be 2 wide and 1 high, and both expectations would flip:
    // (10.4, 0.9) would fall outside and (10.9, 0) inside.
    b->transform()->SetLocalEulerZ(90);
    // World box: centre (10,0), 1 wide and 2 high after scale 2 and a quarter turn.
    EXPECT_EQ(HitName(Physics2D::Raycast({10.4f, 0.9f}, {0, 0})), "Cell");
    EXPECT_EQ(HitName(Physics2D::Raycast({10.9f, 0}, {0, 0})), "none");
}

// A collider under a parent scaled to nothing covers nothing: the tray's arrows, hidden that way
// while the finished picture shows, once caught every press on the screen.
TEST_F(Physics2DTest, AColliderScaledToNothingIsNeverHit) {
    GameObject* parent = GameObject::Create("Tray");
    parent->transform()->SetPosition({3, -4, 0});
    // At full scale this box covers x from -17 to 23 and y from -24 to 16, so all the points
    // probed below lie inside it.
    GameObject* b = Box("Arrow", {0, 0}, 0, 0, {40, 40});
    b->transform()->SetParent(parent->transform(), false);
    // Proves that the box can be hit before scaling; otherwise the misses below would show
    // nothing.
    ASSERT_EQ(HitName(Physics2D::Raycast({3, -4}, {0, 0})), "Arrow");
    // Both axes flat, then x alone, then y alone: one zero axis is enough to leave no area.
    const Vector3 flat[] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}};
    for (const Vector3& scale : flat) {
        parent->transform()->SetLocalScale(scale);
        for (Vector2 at : {Vector2{0, 0}, Vector2{3, -4}, Vector2{10, 10}})
            EXPECT_EQ(HitName(Physics2D::Raycast(at, {0, 0})), "none") << scale.x << " " << scale.y;
    }
}

namespace {

// The probe as the engine first wrote it: every active object in scene order, each collider
// tried, the highest draw order of the object's tree winning and ties going to the later one.
std::string ProbeByWalkingEverything(Vector2 at) {
    std::string best = "none";
    int bestOrder = 0;
    bool found = false;
    for (GameObject* go : Scene::Active()->AllObjects(false))
        for (BoxCollider2D* c : go->GetComponents<BoxCollider2D>()) {
            if (!c->enabled() || !c->OverlapPoint(at)) continue;
            // An object without an enabled renderer keeps this lowest order. It can still be hit,
            // but loses to anything that is drawn above INT_MIN.
            int order = INT_MIN;
            for (Renderer* r : go->GetComponentsInChildren<Renderer>(false))
                if (r->enabled() && r->sortingOrder() > order) order = r->sortingOrder();
            // The found flag lets the first hit in even when its order is INT_MIN, which is below
            // the starting bestOrder of 0. Using >= instead of > gives ties to the later object in
            // scene order.
            if (!found || order >= bestOrder) {
                best = go->name();
                bestOrder = order;
                found = true;
            }
        }
    return best;
}

} // namespace

// The probe reads the colliders the scene keeps for it; whatever happens to them, it must answer
// as the walk over every object did.
TEST_F(Physics2DTest, RandomChangesLeaveTheProbeAnsweringAsTheFullWalk) {
    // The seed is fixed so that a failing round comes back on the next run.
    std::mt19937 random(7);
    auto coin = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Ref<GameObject>> boxes;
    // Picks among the objects that still exist. A Ref tests false once its object is destroyed, so
    // dead entries can stay in the list; with nothing alive the result is null, and the cases
    // below check for that.
    auto pick = [&]() -> GameObject* {
        std::vector<GameObject*> alive;
        for (const auto& ref : boxes)
            if (ref) alive.push_back(ref.Get());
        return alive.empty() ? nullptr
                             : alive[static_cast<std::size_t>(coin(static_cast<int>(alive.size())))];
    };
    // Shared by new boxes and copies, so their names carry different numbers and a wrong winner
    // shows up as a different name.
    int made = 0;
    for (int round = 0; round < 500; ++round) {
        GameObject* a = pick();
        GameObject* b = pick();
        switch (coin(10)) {
        case 0:
        case 1:
            // Centres lie 0.8 apart and boxes are 1 wide, so neighbours overlap by 0.2. With just
            // three draw orders, 60 to 62, ties are frequent and the hierarchy rule is put to
            // work.
            boxes.emplace_back(Box(("B" + std::to_string(made++)).c_str(),
                                   {static_cast<float>(coin(6)) * 0.8f, 0.0f}, coin(2), 60 + coin(3)));
            break;
        case 2:
            // One time in four the object is detached to the root instead. The two picks are
            // independent, so a and b may be the same object or already related.
            if (a != nullptr && b != nullptr)
                a->transform()->SetParent(coin(4) != 0 ? b->transform() : nullptr);
            break;
        case 3:
            if (a != nullptr) a->transform()->SetSiblingIndex(coin(4));
            break;
        case 4:
            if (a != nullptr) a->SetActive(!a->activeSelf());
            break;
        case 5:
            if (a != nullptr)
                if (auto* c = a->GetComponent<BoxCollider2D>()) c->SetEnabled(!c->enabled());
            break;
        case 6:
            if (a != nullptr) Object::DestroyImmediate(a);
            break;
        case 7:
            if (a != nullptr)
                if (auto* c = a->GetComponent<BoxCollider2D>()) Object::DestroyImmediate(c);
            break;
        case 8:
            if (a != nullptr) {
                GameObject* copy = Prefabs::Instantiate(a);
                copy->SetName("C" + std::to_string(made++));
                // Just the copy's root is tracked; children that came along with it are probed but
                // not picked for later changes.
                boxes.emplace_back(copy);
            }
            break;
        default:
            if (a != nullptr) {
                // Unlike the immediate destruction above, this one is followed by a frame before
                // the probes run.
                Object::Destroy(a);
                Frames(1);
            }
            break;
        }
        // Most of these points are box centres; 0.4 and 2.0 lie midway between two centres, where
        // neighbouring boxes overlap.
        for (float x : {0.0f, 0.4f, 0.8f, 1.6f, 2.0f, 2.4f, 3.2f, 4.0f})
            ASSERT_EQ(HitName(Physics2D::Raycast({x, 0.0f}, {0, 0})), ProbeByWalkingEverything({x, 0.0f}))
                << "round " << round << " at " << x;
    }
}
