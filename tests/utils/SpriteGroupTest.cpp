/*
 * Checks that SpriteGroup fades a whole tree of sprites as one. Adding the component collects the
 * sprites below its object and stores the colour each has at that moment, in two lists matched by
 * index. A tweened fade multiplies each stored alpha by the given value, while an instant one
 * writes the value as it is. Tests therefore build and colour the tree first and add the group
 * last; later changes to the tree count only after Initialize.
 */
#include "utils/SpriteGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tweens/Tweens.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using Engine::Color;
using Engine::GameObject;
using Engine::SpriteRenderer;
using Varnet::Utils::SpriteGroup;

namespace {

class SpriteGroupTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Rt->LoadScene("s", [] {});
        Frames(1);
        root = GameObject::Create("Root");
    }

    // Children keep the order in which they are created here, and the collection order follows
    // from it.
    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static SpriteRenderer* Sprite(GameObject* go, Color color) {
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->SetColor(color);
        return sprite;
    }

    GameObject* root = nullptr;
};

} // namespace

TEST_F(SpriteGroupTest, CollectsTheTreeDepthFirstInChildOrderWithEachColour) {
    SpriteRenderer* a = Sprite(root, Color(1, 0, 0, 1));
    GameObject* branch = Child(root, "Branch");
    SpriteRenderer* b = Sprite(branch, Color(0, 1, 0, 0.4f));
    GameObject* bare = Child(branch, "Bare"); // no sprite of its own
    // Leaf hangs below an object without a sprite, so the walk has to go on through such objects
    // instead of stopping at them.
    SpriteRenderer* c = Sprite(Child(bare, "Leaf"), Color(0, 0, 1, 0.8f));
    SpriteRenderer* d = Sprite(Child(root, "Last"), Color(1, 1, 1, 0.5f));

    auto* group = root->AddComponent<SpriteGroup>();

    // Branch is finished, down to its leaf, before its sibling Last is visited, so c comes before
    // d.
    const std::vector<SpriteRenderer*> expected = {a, b, c, d};
    // The sizes have to match before the loop indexes both lists.
    ASSERT_EQ(group->Pack().size(), expected.size());
    ASSERT_EQ(group->DefaultColor.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(group->Pack()[i].Get(), expected[i]) << i;
        EXPECT_EQ(group->DefaultColor[i], expected[i]->color()) << i;
    }
}

TEST_F(SpriteGroupTest, AFadeGoesToAShareOfEachSpritesOwnAlpha) {
    SpriteRenderer* opaque = Sprite(root, Color(0.2f, 0.4f, 0.6f, 1.0f));
    SpriteRenderer* faint = Sprite(Child(root, "Faint"), Color(0.9f, 0.8f, 0.7f, 0.4f));
    auto* group = root->AddComponent<SpriteGroup>();

    // Each target is 0.5 times the sprite's stored alpha: 1.0 goes to 0.5 and 0.4 goes to 0.2, so
    // the sprites keep their relation to each other.
    group->DOFade(0.5f, 1.0f, false);
    EXPECT_FLOAT_EQ(opaque->color().a, 1.0f) << "a tween, not a jump";
    // This is halfway through the one second fade. The checks ask only for a value between start
    // and end, so they don't depend on the easing curve.
    Frames(30);
    EXPECT_GT(opaque->color().a, 0.5f);
    EXPECT_LT(opaque->color().a, 1.0f);
    Frames(35);
    EXPECT_FLOAT_EQ(opaque->color().a, 0.5f);
    EXPECT_FLOAT_EQ(faint->color().a, 0.2f);
    EXPECT_EQ(faint->color(), Color(0.9f, 0.8f, 0.7f, 0.2f)) << "colour channels untouched";

    // The share is taken from the stored colour and not from the present one. The faint sprite
    // returns to 0.4; a share of its present alpha would leave it at 0.2.
    group->DOFade(1.0f, 0.5f, false);
    Frames(35);
    EXPECT_EQ(opaque->color(), Color(0.2f, 0.4f, 0.6f, 1.0f)) << "fading to 1 restores the collected look";
    EXPECT_EQ(faint->color(), Color(0.9f, 0.8f, 0.7f, 0.4f));
}

TEST_F(SpriteGroupTest, AnInstantFadeSetsTheValueItselfAtOnceIgnoringTheDuration) {
    SpriteRenderer* opaque = Sprite(root, Color(1, 1, 1, 1));
    SpriteRenderer* faint = Sprite(Child(root, "Faint"), Color(1, 0, 0, 0.4f));
    auto* group = root->AddComponent<SpriteGroup>();

    group->DOFade(0.0f, 0.5f, true);
    EXPECT_EQ(opaque->color(), Color(1, 1, 1, 0));
    EXPECT_EQ(faint->color(), Color(1, 0, 0, 0));
    // No tween may be left running, since it would overwrite the alpha just set on later frames.
    EXPECT_EQ(Engine::Tweens::PlayingCount(), 0);

    // A relative fade would give the faint sprite 0.3 * 0.4 = 0.12.
    group->DOFade(0.3f, 0.5f, true);
    EXPECT_FLOAT_EQ(faint->color().a, 0.3f) << "instant takes the value as given, not relative";
}

TEST_F(SpriteGroupTest, InitializingAgainPairsEverySpriteWithItsColourNow) {
    SpriteRenderer* kept = Sprite(root, Color(1, 1, 1, 1));
    SpriteRenderer* dropped = Sprite(Child(root, "Dropped"), Color(1, 1, 1, 0.7f));
    auto* group = root->AddComponent<SpriteGroup>();
    ASSERT_EQ(group->Pack().size(), 2u);

    // Removed at once, because Initialize runs in this same frame and must no longer meet the
    // sprite in the tree.
    Engine::Object::DestroyImmediate(dropped->gameObject());
    SpriteRenderer* added = Sprite(Child(root, "Added"), Color(0, 1, 0, 0.25f));
    kept->SetColor(Color(1, 1, 1, 0.6f));
    // Both lists are rebuilt and not added to: one sprite went and one came, so the size is 2
    // again. The colour of the kept sprite is read afresh as well, so 0.6 replaces 1 as its full
    // alpha.
    group->Initialize();

    ASSERT_EQ(group->Pack().size(), 2u);
    ASSERT_EQ(group->DefaultColor.size(), 2u);
    EXPECT_EQ(group->Pack()[0].Get(), kept);
    EXPECT_EQ(group->DefaultColor[0], Color(1, 1, 1, 0.6f));
    EXPECT_EQ(group->Pack()[1].Get(), added);
    EXPECT_EQ(group->DefaultColor[1], Color(0, 1, 0, 0.25f));
}

TEST_F(SpriteGroupTest, ATreeWithoutSpritesHasEmptyListsAndFadesNothing) {
    Child(Child(root, "A"), "B");
    auto* group = root->AddComponent<SpriteGroup>();
    EXPECT_TRUE(group->Pack().empty());
    EXPECT_TRUE(group->DefaultColor.empty());
    // Both kinds of fade have to cope with empty lists, and the tweened one must not start a tween
    // without a target.
    group->DOFade(0.5f, 1.0f, false);
    group->DOFade(0.5f, 1.0f, true);
    EXPECT_EQ(Engine::Tweens::PlayingCount(), 0);
}

TEST_F(SpriteGroupTest, ASpriteDestroyedSinceCollectionIsSkipped) {
    SpriteRenderer* stays = Sprite(root, Color(1, 1, 1, 1));
    GameObject* goes = Child(root, "Goes");
    Sprite(goes, Color(1, 1, 1, 1));
    auto* group = root->AddComponent<SpriteGroup>();

    group->DOFade(0.0f, 0.5f, false);
    // The sprite goes while its tween is under way, so the running fade has to survive losing a
    // target and still finish the other one.
    Engine::Object::Destroy(goes);
    Frames(40);
    EXPECT_FLOAT_EQ(stays->color().a, 0.0f);
    // The group has not been initialized again and still lists the destroyed sprite, so the
    // instant path has to skip the empty reference too.
    group->DOFade(1.0f, 0.5f, true);
    EXPECT_FLOAT_EQ(stays->color().a, 1.0f);
}
