/*
 * Checks that ScreenSize turns the camera's view into a width and height in world units. Each test
 * sets up a tagged orthographic camera, and the first also varies the pixel size of the screen.
 * The screen size is shared by the whole process, so the fixture sets it before each test and
 * restores it afterwards.
 */
#include "utils/ScreenSize.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using Varnet::Utils::ScreenSize;

namespace {

class ScreenSizeTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen is the process's, not the run's: another test may have left its own.
        Engine::Screen::SetSize(1080, 1920);
        Rt->LoadScene("s", [] {});
    }
    void TearDown() override {
        Engine::Screen::SetSize(1080, 1920);
        EngineFixture::TearDown();
    }

    static Engine::Camera* MakeCamera(float orthographicSize,
                                      Engine::Vector3 position = {0.0f, 0.0f, -10.0f}) {
        Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        auto* camera = go->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(orthographicSize);
        return camera;
    }
};

} // namespace

TEST_F(ScreenSizeTest, VisibleWorldSizeFollowsTheScreenAspect) {
    struct Case {
        int Width, Height;
        float OrthographicSize;
        float WorldWidth, WorldHeight;
    };
    // The height is twice the orthographic size, and the width is that height times the screen's
    // width over its height. For 1080x1920 at size 5 this gives 10 and 10 * 0.5625 = 5.625. Only
    // the ratio of the pixels counts, not their number.
    const Case cases[] = {
        {1080, 1920, 5.0f, 5.625f, 10.0f},  // the reference phone
        {540, 960, 5.0f, 5.625f, 10.0f},    // same shape, fewer pixels
        {1080, 2340, 5.0f, 4.6154f, 10.0f}, // a tall phone
        {1536, 2048, 5.0f, 7.5f, 10.0f},    // a 3:4 tablet
        {1080, 1920, 8.0f, 9.0f, 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        Engine::Screen::SetSize(c.Width, c.Height);
        Engine::Camera* camera = MakeCamera(c.OrthographicSize);
        EXPECT_NEAR(ScreenSize::GetScreenToWorldWidth(), c.WorldWidth, 1e-4f);
        EXPECT_NEAR(ScreenSize::GetScreenToWorldHeight(), c.WorldHeight, 1e-4f);
        // Destroyed at once and not at the end of a frame, as no frame passes here and the next
        // case must find only its own camera.
        Engine::Object::DestroyImmediate(camera->gameObject());
    }
}

// The result is the view's top right corner doubled, so it equals the visible size only for a
// camera centred on the origin. At y = 2 with size 5 the corner is at 7 and the height reads 14,
// although 10 units are visible. At x = 1 the width reads 2 * 3.8125 = 7.625 instead of 5.625.
TEST_F(ScreenSizeTest, AnOffCentreCameraGivesTwiceItsTopRightCorner) {
    MakeCamera(5.0f, {1.0f, 2.0f, -10.0f});
    EXPECT_NEAR(ScreenSize::GetScreenToWorldHeight(), 2.0f * (2.0f + 5.0f), 1e-4f);
    EXPECT_NEAR(ScreenSize::GetScreenToWorldWidth(), 2.0f * (1.0f + 2.8125f), 1e-4f);
}

// Having no camera is a valid state that gives zero, so a caller that divides by these sizes has
// to allow for it.
TEST_F(ScreenSizeTest, WithoutACameraBothReadZero) {
    EXPECT_EQ(ScreenSize::GetScreenToWorldHeight(), 0.0f);
    EXPECT_EQ(ScreenSize::GetScreenToWorldWidth(), 0.0f);
}
