/*
 * Checks how transforms combine through a hierarchy: conversion between local and world space,
 * reparenting, child order and path lookup, and the active state inherited from a parent. The
 * tests build small trees of objects in a scene loaded by the fixture and compare the results with
 * values worked out by hand. No frames are run, so effects such as a recomputed position or a
 * disable callback must show as soon as the call returns.
 */
#include "platform/core/Transform.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class TransformTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        // The base SetUp has to run first, because Rt is used right after it.
        Rt->LoadScene("s", [] {});
    }
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST_F(TransformTest, WorldAndLocalConvertThroughScaleRotationAndTranslation) {
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetPosition({1, 2, 0});
    parent->SetLocalEulerZ(90);
    parent->SetLocalScale({2, 2, 1});
    Transform* child = GameObject::Create("C")->transform();
    child->SetParent(parent, false);
    child->SetLocalPosition({1, 0, 0});
    ExpectNear(child->position(), {1, 4, 0}); // (1,0) scaled to (2,0), turned to (0,2), moved by (1,2)
    ExpectNear(parent->InverseTransformPoint(child->position()), {1, 0, 0});
    EXPECT_NEAR(child->eulerZ(), 90.0f, 1e-4f);
    ExpectNear(child->lossyScale(), {2, 2, 1});
    child->SetPosition({5, 2, 0});
    // The way back undoes the steps in reverse: (5,2) less (1,2) is (4,0), turned by -90 degrees
    // it is (0,-4), and halved it is (0,-2).
    ExpectNear(child->localPosition(), {0, -2, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceOnlyWhenAsked) {
    Transform* a = GameObject::Create("A")->transform();
    a->SetPosition({10, 0, 0});
    a->SetLocalScale({2, 2, 1});
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep world position" : "keep local values");
        Transform* t = GameObject::Create("T")->transform();
        t->SetPosition({1, 1, 0});
        t->SetParent(a, keep);
        if (keep) {
            ExpectNear(t->position(), {1, 1, 0});
            // The parent doubles everything, so keeping a world scale of 1 means the local scale
            // has become 0.5.
            ExpectNear(t->lossyScale(), {1, 1, 1});
        } else {
            ExpectNear(t->localPosition(), {1, 1, 0});
            // Local (1,1) is read anew under the parent: 10 + 2*1 = 12 and 0 + 2*1 = 2.
            ExpectNear(t->position(), {12, 2, 0});
        }
    }
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndFindWalksPaths) {
    Transform* root = GameObject::Create("Root")->transform();
    for (const char* n : {"Main", "Outline", "Shadow"})
        GameObject::Create(n)->transform()->SetParent(root, false);
    GameObject::Create("Dot")->transform()->SetParent(root->Find("Main"), false);
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->GetChild(1)->gameObject()->name(), "Outline");
    root->Find("Shadow")->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0)->gameObject()->name(), "Shadow");
    EXPECT_EQ(root->Find("Shadow")->GetSiblingIndex(), 0);
    EXPECT_NE(root->Find("Main/Dot"), nullptr);
    EXPECT_EQ(root->Find("Dot"), nullptr) << "a plain name looks at direct children only";
    EXPECT_EQ(root->Find("Main/Nothing"), nullptr);
    // A parent cannot become its own descendant's child.
    root->SetParent(root->Find("Main"));
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivates) {
    struct Probe : Component {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("Go");
    auto* p = go->AddComponent<Probe>();
    go->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    // The object was active until the move, so SetParent itself has to deliver OnDisable, and
    // exactly once.
    EXPECT_EQ(p->disables, 1);
}
