/*
 * Checks how an orthographic camera maps between world, screen and viewport points, which camera
 * counts as the main one, and that a bad size is refused. The conversions depend on the global
 * Screen size as well as on the camera's own position and size, so each table case sets the screen
 * first and then builds its camera. The fixture supplies a scene to build in and sets the screen
 * to 1080x1920 once a test is over.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class CameraTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        // The build callback adds nothing, so the cameras in the scene are those a test makes
        // itself.
        Rt->LoadScene("camera", [] {});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The screen size is global and the conversion table ends on 1920x1080, which would
        // otherwise carry over into later tests.
        Screen::SetSize(1080, 1920);
    }
    Camera* MakeCamera(const char* name, Vector3 at, float size = 5.0f, const char* tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        Camera* c = go->AddComponent<Camera>();
        c->SetOrthographicSize(size);
        return c;
    }
};

// One absolute tolerance serves pixels and world units alike: near 1920 neighbouring floats are
// about 0.0001 apart, well inside it.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

} // namespace

// The scale is height / (2 * size) pixels per unit, and a point lands at the screen centre plus
// its offset from the eye times that scale. With 1080x1920, size 5, eye (2, -1) and world (3, 0),
// the scale is 192 and the result is (540 + 192, 960 + 192) = (732, 1152).
TEST_F(CameraTest, ConversionsBetweenScreenViewportAndWorld) {
    struct Case {
        int width, height;
        float size;
        Vector2 eye;
        Vector2 world;
        Vector2 screen; // origin bottom-left
    } cases[] = {
        // The game's portrait reference: 10 units of height over 1920 px, 192 px per unit.
        {1080, 1920, 5, {0, 0}, {0, 0}, {540, 960}},
        {1080, 1920, 5, {0, 0}, {1, 2}, {732, 1344}},
        {1080, 1920, 5, {0, 0}, {-2.8125f, -5}, {0, 0}}, // the bottom-left corner
        {1080, 1920, 5, {2, -1}, {2, -1}, {540, 960}},   // the camera's position is the centre
        {1080, 1920, 5, {2, -1}, {3, 0}, {732, 1152}},
        {1080, 1920, 2.5f, {0, 0}, {1, 1}, {924, 1344}}, // zoomed in: 384 px per unit
        // Half the resolution, same framing: 96 px per unit.
        {540, 960, 5, {0, 0}, {1, 2}, {366, 672}},
        {540, 960, 5, {0, 0}, {2.8125f, 5}, {540, 960}}, // the top-right corner
        // Landscape: the height still decides, 108 px per unit, more world shows at the sides.
        {1920, 1080, 5, {0, 0}, {-3, 4}, {636, 972}},
        {1920, 1080, 5, {1, 1}, {1 - 960.0f / 108.0f, 1}, {0, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " world " +
                     std::to_string(c.world.x) + "," + std::to_string(c.world.y));
        Screen::SetSize(c.width, c.height);
        GameObject* go = GameObject::Create("Camera");
        // The eye is at z -10 and the points at z 0, so screen and viewport points carry the
        // distance 10 as their z. The way back needs that same 10 to land on z 0 again.
        go->transform()->SetPosition({c.eye.x, c.eye.y, -10});
        Camera* cam = go->AddComponent<Camera>();
        cam->SetOrthographicSize(c.size);

        EXPECT_EQ(cam->pixelWidth(), c.width);
        EXPECT_EQ(cam->pixelHeight(), c.height);
        EXPECT_FLOAT_EQ(cam->aspect(), static_cast<float>(c.width) / static_cast<float>(c.height));
        ExpectNear(cam->WorldToScreenPoint({c.world.x, c.world.y, 0}), {c.screen.x, c.screen.y, 10});
        ExpectNear(cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10}), {c.world.x, c.world.y, 0});
        // Viewport coordinates are the screen ones divided by the screen size: (732, 1344) on
        // 1080x1920 becomes about (0.678, 0.7).
        Vector3 viewport{c.screen.x / static_cast<float>(c.width), c.screen.y / static_cast<float>(c.height),
                         10};
        ExpectNear(cam->WorldToViewportPoint({c.world.x, c.world.y, 0}), viewport);
        ExpectNear(cam->ViewportToWorldPoint(viewport), {c.world.x, c.world.y, 0});
        Object::DestroyImmediate(go);
    }
}

// The tag beats creation order, but a disabled component or an inactive object drops out of the
// choice. With Tagged disabled and A inactive, B is next; once B is destroyed the answer is null,
// although the other two cameras still exist.
TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCameraElseTheFirstLiveOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera("A", {});
    Camera* b = MakeCamera("B", {});
    EXPECT_EQ(Camera::main(), a);
    Camera* tagged = MakeCamera("Tagged", {}, 5, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    // The choice follows the current state, so enabling the tagged camera again is enough to make
    // it the main one.
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
}

TEST_F(CameraTest, ANonPositiveSizeIsRefusedAndTheOldOneKept) {
    Camera* cam = MakeCamera("Cam", {});
    // The size divides the screen height in the scale, so zero would give no finite result and a
    // negative value would mirror the view. The 5 expected below is MakeCamera's default.
    for (float bad : {0.0f, -1.0f}) {
        cam->SetOrthographicSize(bad);
        EXPECT_FLOAT_EQ(cam->orthographicSize(), 5.0f);
    }
    EXPECT_TRUE(Logged("orthographic size must be positive"));
}
