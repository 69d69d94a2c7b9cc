// The backdrop effect behind the menus and the gameplay screen, under the settings' switch, and
// the backdrop sprite stretched over the camera's view.

#include "effects/Background.h"
#include "effects/BackgroundEffectsController.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Varnet::Effects::BackdropScreen;
using Varnet::Effects::BackgroundEffectsController;

// Checks when the pooled backdrop effect is visible, using a prefab registered under this path and
// a screen event owned by the fixture. Make builds and wires a controller, raising Screens plays
// the part of the UI, and PooledEffects being active or not is the outcome. The saved switch is
// set before Make in each of these tests, and both the switch and the current screen must allow
// the effect. The last test is separate: it measures the stretched backdrop sprite against the
// camera's view.
constexpr const char* TemplatePath = "Tests/Backdrop Effect";

class BackgroundEffectsTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        // The factory captures nothing, so it doesn't depend on this fixture object staying alive.
        Engine::Prefabs::Register(TemplatePath, [] { return Engine::GameObject::Create("Backdrop Effect"); });
    }
    void TearDown() override {
        // The registry is reached through static calls and isn't part of the fixture, so an entry
        // left in it could be seen by later tests.
        Engine::Prefabs::Unregister(TemplatePath);
        EngineFixture::TearDown();
    }

    // The object stays inactive until the template, pool size and screen source are set. The tests
    // look at the pool straight after this call without running a frame, so waking has to build
    // it, and by then the fields must hold their values.
    BackgroundEffectsController* Make(int poolCount) {
        Engine::GameObject* object = Engine::GameObject::Create("Background Effects");
        object->SetActive(false);
        auto* controller = object->AddComponent<BackgroundEffectsController>();
        controller->BackgroundEffectsData.Effect = TemplatePath;
        controller->BackgroundEffectsData.EffectsPoolCount = poolCount;
        // Captures the fixture, so the controller must not call this after the test object is
        // gone.
        controller->ScreenChanges = [this](BackgroundEffectsController::ScreenHandler handler) {
            return Screens.Subscribe(std::move(handler));
        };
        object->SetActive(true);
        return controller;
    }

    // As a fixture member it outlives TearDown, which GoogleTest runs before destroying the test
    // object.
    Engine::Event<BackdropScreen> Screens;
};

TEST_F(BackgroundEffectsTest, ShowsBehindMenuAndGameplayAndHidesBehindLevelSelection) {
    Varnet::Utils::Persistent::GameData()->BackgroundEffectEnable = true;
    BackgroundEffectsController* controller = Make(2);
    ASSERT_EQ(controller->BackgroundEffectsData.EffectPool.size(), 2u);
    ASSERT_TRUE(controller->PooledEffects);
    EXPECT_FALSE(controller->PooledEffects->activeSelf()) << "made inactive until a screen wants it";
    struct Step {
        BackdropScreen Screen;
        bool Shown;
    };
    // Gameplay comes twice in a row to show that a repeated screen keeps the effect on instead of
    // toggling it.
    for (const Step& step : std::vector<Step>{{BackdropScreen::MainMenu, true},
                                              {BackdropScreen::LevelSelection, false},
                                              {BackdropScreen::Gameplay, true},
                                              {BackdropScreen::Gameplay, true},
                                              {BackdropScreen::LevelSelection, false}}) {
        // No frame runs before the check, so the change has to happen inside Raise.
        Screens.Raise(step.Screen);
        EXPECT_EQ(controller->PooledEffects->activeSelf(), step.Shown) << static_cast<int>(step.Screen);
    }
}

TEST_F(BackgroundEffectsTest, WithTheSwitchOffTheEffectIsNeverShown) {
    Varnet::Utils::Persistent::GameData()->BackgroundEffectEnable = false;
    BackgroundEffectsController* controller = Make(1);
    // Only the two screens that would otherwise show the effect are tried; level selection hides
    // it in any case.
    for (BackdropScreen screen : {BackdropScreen::MainMenu, BackdropScreen::Gameplay}) {
        Screens.Raise(screen);
        EXPECT_FALSE(controller->PooledEffects->activeSelf());
    }
}

TEST_F(BackgroundEffectsTest, ARemoteValueTurningTheSwitchOffHidesARunningEffect) {
    Varnet::Utils::Persistent::GameData()->BackgroundEffectEnable = true;
    BackgroundEffectsController* controller = Make(1);
    Screens.Raise(BackdropScreen::MainMenu);
    ASSERT_TRUE(controller->PooledEffects->activeSelf());
    Varnet::Utils::Persistent::GameData()->BackgroundEffectEnable = false;
    // Changing the saved flag isn't enough for the check below; this event is the cue to read it
    // again while the effect is running.
    Varnet::Gameplay::GameData::FetchComplete.Raise();
    EXPECT_FALSE(controller->PooledEffects->activeSelf());
    // A screen that normally shows the effect must not bring it back after the switch went off.
    Screens.Raise(BackdropScreen::Gameplay);
    EXPECT_FALSE(controller->PooledEffects->activeSelf());
}

TEST_F(BackgroundEffectsTest, AnEmptyPoolLeavesNothingToSwitch) {
    Varnet::Utils::Persistent::GameData()->BackgroundEffectEnable = true;
    BackgroundEffectsController* controller = Make(0);
    EXPECT_TRUE(controller->BackgroundEffectsData.EffectPool.empty());
    EXPECT_FALSE(controller->PooledEffects);
    Screens.Raise(BackdropScreen::MainMenu); // nothing to show, nothing breaks
    // Gives per-frame code a chance to run while PooledEffects is null.
    Frames(2);
}

TEST_F(BackgroundEffectsTest, TheBackdropSpriteCoversExactlyTheCameraView) {
    struct Case {
        int Width, Height;
        float Ortho;
    };
    // At 1080 x 1920 and size 5 the view is 5.625 x 10 units, the sprite's own proportions, so
    // both axes scale by about 2.08. At 1920 x 1080 and size 4 it is about 14.22 x 8, which needs
    // about 5.27 across but 1.67 up. The landscape row thus catches a scale shared by both axes.
    for (const Case& c : std::vector<Case>{{1080, 1920, 5.0f}, {720, 1280, 5.0f}, {1920, 1080, 4.0f}}) {
        Engine::Screen::SetSize(c.Width, c.Height);
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographicSize(c.Ortho);
        Engine::GameObject* object = Engine::GameObject::Create("Background");
        auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
        // 270 x 480 px at 100 px per unit: 2.7 x 4.8 units.
        sprite->SetSprite(
            Engine::Sprite::Create(nullptr, Engine::Rect{0, 0, 270, 480}, {0.5f, 0.5f}, 100.0f));
        object->AddComponent<Varnet::Effects::Background>();
        Frames(1);
        const Engine::Rect bounds = sprite->bounds();
        // The orthographic size is half the view's height, hence the factor of 2.
        const float viewHeight = 2.0f * c.Ortho;
        const float viewWidth = viewHeight * static_cast<float>(c.Width) / static_cast<float>(c.Height);
        EXPECT_NEAR(bounds.width, viewWidth, 1e-3f) << c.Width << "x" << c.Height;
        EXPECT_NEAR(bounds.height, viewHeight, 1e-3f) << c.Width << "x" << c.Height;
        // Destroyed immediately so that the next row has only its own tagged camera and backdrop
        // in the scene.
        Engine::Object::DestroyImmediate(object);
        Engine::Object::DestroyImmediate(cameraObject);
    }
}

} // namespace
