/*
 * Checks that the game camera frames the play field on different screen shapes, first as
 * arithmetic and then in the loaded scene. The table test feeds pixel sizes straight to the fit
 * function, while the fixture below loads the real game on one tall screen and projects world
 * positions back to pixels.
 */
#include "scenes/CameraFit.h"

#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Varnet::Scenes::CameraFit;

struct Shape {
    int Width, Height;
    float HalfHeight;
};

TEST(CameraFit, TallerThanTheReferenceGrowsTheViewSoItsWidthStaysWhileWiderKeepsTheHeight) {
    // Taking 1080x1920 at half height 5, the view is 2 * 5 * 1080 / 1920 = 5.625 units wide. At
    // 1080x2400 keeping that width needs 5.625 * 2400 / 1080 / 2 = 6.25.
    for (const Shape s : {Shape{1080, 1920, 5.0f},    // the reference
                          Shape{540, 960, 5.0f},      // the same shape
                          Shape{1170, 2532, 6.0865f}, // 19.5:9: width 5.625 units again
                          Shape{1080, 2400, 6.25f},   // 20:9
                          Shape{1536, 2048, 5.0f},    // a tablet
                          Shape{1280, 720, 5.0f},     // a landscape window
                          Shape{0, 0, 5.0f}}) {       // no screen yet
        SCOPED_TRACE(std::to_string(s.Width) + "x" + std::to_string(s.Height));
        const float half = CameraFit::HalfHeightFor(s.Width, s.Height);
        EXPECT_NEAR(half, s.HalfHeight, 1e-3f);
        // Only a view that grew must keep the reference width; the height test also keeps the 0x0
        // row out of the division.
        if (s.Height > 0 && half > 5.0f) {
            EXPECT_NEAR(2.0f * half * static_cast<float>(s.Width) / static_cast<float>(s.Height), 5.625f,
                        1e-3f);
        }
    }
}

class TallPhoneTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The size must be set before the test calls LoadGame, and its width is the right-hand
        // limit checked for the arrows.
        PrepareProcess(7, 1170, 2532);
    }
};

TEST_F(TallPhoneTest, TheTraysFirstSlotAndBothArrowsAreOnScreen) {
    LoadGame();
    Frames(4 * 60);
    auto* deck = Engine::FindObjectOfType<Varnet::Gameplay::Deck>();
    ASSERT_NE(deck, nullptr);
    ASSERT_FALSE(deck->Holders.empty());
    const Engine::Camera* camera = Engine::Camera::main();
    const float halfSlot = 0.8f * deck->PieceSize; // a slot is 1.6 piece sizes wide
    const Engine::Vector3 first = deck->Holders[0]->transform()->position();
    // Tests the slot's left edge, since its centre could be visible with half the slot cut off.
    EXPECT_GE(camera->WorldToScreenPoint({first.x - halfSlot, first.y, 0.0f}).x, 0.0f);
    for (const char* arrow : {"Left Arrow", "Right Arrow"}) {
        Engine::Transform* t = deck->transform()->Find(std::string("Frame/") + arrow);
        ASSERT_NE(t, nullptr) << arrow;
        const float x = camera->WorldToScreenPoint(t->position()).x;
        EXPECT_GT(x, 0.0f) << arrow;
        EXPECT_LT(x, 1170.0f) << arrow;
    }
}

} // namespace
