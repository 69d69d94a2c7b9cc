#include "platform/render/SpriteMask.h"

#include "platform/RenderFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using EngineTests::RenderFixture;

namespace {

class SpriteMaskTest : public RenderFixture {
public:
    // A mask w×h world units centred at `at`.
    SpriteMask* AddMask(const char* name, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        SpriteMask* m = go->AddComponent<SpriteMask>();
        m->SetSprite(MakeSprite(static_cast<int>(size.x * 100), static_cast<int>(size.y * 100), name));
        return m;
    }
    const DrawQuad* QuadOf(const std::string& source) const {
        for (const auto& q : Backend->LastFrame().Quads())
            if (q.source != nullptr && source == q.source) return &q;
        return nullptr;
    }
};

// The screen rectangle of a world box on the fixture's camera.
Rect ScreenRect(Rect world) {
    const float ppu = RenderFixture::PixelsPerUnit;
    return {540 + world.x * ppu, 960 + world.y * ppu, world.width * ppu, world.height * ppu};
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.width, expected.width, 1e-2f);
    EXPECT_NEAR(actual.height, expected.height, 1e-2f);
}

} // namespace

TEST_F(SpriteMaskTest, AMaskedSpriteCarriesTheScreenRectangleOfItsMaskAsClip) {
    // The tray: a 5×2 strip low on the screen; one piece half inside it, one free piece.
    SpriteMask* tray = AddMask("Tray", {0, -3}, {5, 2});
    EXPECT_EQ(tray->bounds(), Rect(-2.5f, -4, 5, 2));
    AddSprite("Tray Piece", {2.5f, -3, 0})->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    AddSprite("Free Piece", {2.5f, -3, 0});
    Frames(1);

    const DrawQuad* masked = QuadOf("Tray Piece");
    ASSERT_NE(masked, nullptr);
    EXPECT_TRUE(masked->clipped);
    ExpectRect(masked->clip, ScreenRect({-2.5f, -4, 5, 2}));
    // The geometry itself is untouched: clipping is the backend's job.
    EXPECT_NEAR(masked->corners[1].x, 540 + 3 * PixelsPerUnit, 1e-2f);

    const DrawQuad* free = QuadOf("Free Piece");
    ASSERT_NE(free, nullptr);
    EXPECT_FALSE(free->clipped);
}

TEST_F(SpriteMaskTest, TheFirstOverlappingLiveMaskInSceneOrderClipsAndNoneMeansHidden) {
    AddMask("Hint Preview", {3, 3}, {2, 2});
    SpriteMask* tray = AddMask("Tray", {0, -3}, {5, 2});
    SpriteMask* wide = AddMask("Wide", {0, 0}, {10, 10}); // overlaps everything, but comes last
    auto masked = [&](const char* name, Vector3 at) {
        AddSprite(name, at)->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    };
    masked("In Tray", {0, -3, 0});
    masked("In Preview", {3, 3, 0});
    masked("Between", {-4, 3, 0}); // only the wide mask reaches it
    Frames(1);
    ExpectRect(QuadOf("In Tray")->clip, ScreenRect(tray->bounds()));
    ExpectRect(QuadOf("In Preview")->clip, ScreenRect({2, 2, 2, 2}));
    ExpectRect(QuadOf("Between")->clip, ScreenRect(wide->bounds()));

    // Without the wide mask, a sprite outside every mask is not drawn at all.
    wide->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(QuadOf("Between"), nullptr);
    EXPECT_NE(QuadOf("In Tray"), nullptr);

    // An inactive or spriteless mask masks nothing.
    tray->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(QuadOf("In Tray"), nullptr);
    tray->gameObject()->SetActive(true);
    tray->SetSprite(nullptr);
    Frames(1);
    EXPECT_EQ(QuadOf("In Tray"), nullptr);
}

TEST_F(SpriteMaskTest, MaskBoundsFollowItsTransformAndTheCamera) {
    MainCamera->transform()->SetPosition({1, 1, -10});
    SpriteMask* mask = AddMask("Scaled", {0, 0}, {1, 1});
    mask->transform()->SetLocalScale({4, 2, 1});
    EXPECT_EQ(mask->bounds(), Rect(-2, -1, 4, 2));
    AddSprite("Inside", {0, 0, 0})->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Frames(1);
    ExpectRect(QuadOf("Inside")->clip, ScreenRect({-3, -2, 4, 2}));
}
