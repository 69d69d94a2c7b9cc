#include "platform/physics/Physics2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class Physics2DTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Rt->LoadScene("s", [] {});
    }
    // A collider object with its drawn sprite on a child, as pieces are built.
    GameObject* Box(const char* name, Vector2 at, int layer, int order, Vector2 size = {1, 1}) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        GameObject* main = GameObject::Create("Main");
        main->transform()->SetParent(go->transform(), false);
        main->AddComponent<Renderer>()->SetSortingOrder(order);
        return go;
    }
};

std::string HitName(const RaycastHit2D& hit) {
    return hit ? hit.transform->gameObject()->name() : "none";
}

} // namespace

TEST_F(Physics2DTest, PointProbeRespectsBoundsLayersAndTheTopmostDrawOrder) {
    Box("Holder", {0, 0}, 8, 55);
    Box("Low", {0.2f, 0}, 9, 60);
    Box("High", {-0.2f, 0}, 9, 70);
    GameObject* off = Box("Disabled", {0, 0}, 9, 99);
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
        SCOPED_TRACE(std::string(c.expected) + " at " + std::to_string(c.at.x) + "," +
                     std::to_string(c.at.y));
        EXPECT_EQ(HitName(Physics2D::Raycast(c.at, Vector2::Zero(), 100.0f, c.mask)), c.expected);
    }
}

TEST_F(Physics2DTest, EqualDrawOrdersGoToTheOneLaterInHierarchy) {
    Box("First", {0, 0}, 0, 60);
    Box("Second", {0, 0}, 0, 60);
    EXPECT_EQ(HitName(Physics2D::Raycast({0, 0}, {0, 0})), "Second");
    GameObject::Find("First")->transform()->SetAsLastSibling();
    EXPECT_EQ(HitName(Physics2D::Raycast({0, 0}, {0, 0})), "First");
}

TEST_F(Physics2DTest, ColliderFollowsScaleRotationAndParent) {
    GameObject* parent = GameObject::Create("Board");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* b = Box("Cell", {0, 0}, 0, 0, {1, 0.5f});
    b->transform()->SetParent(parent->transform(), false);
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
    GameObject* b = Box("Arrow", {0, 0}, 0, 0, {40, 40});
    b->transform()->SetParent(parent->transform(), false);
    ASSERT_EQ(HitName(Physics2D::Raycast({3, -4}, {0, 0})), "Arrow");
    const Vector3 flat[] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}};
    for (const Vector3& scale : flat) {
        parent->transform()->SetLocalScale(scale);
        for (Vector2 at : {Vector2{0, 0}, Vector2{3, -4}, Vector2{10, 10}})
            EXPECT_EQ(HitName(Physics2D::Raycast(at, {0, 0})), "none") << scale.x << " " << scale.y;
    }
}
