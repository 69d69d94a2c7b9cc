/*
 * Sets up what lies behind the puzzle in two steps. RegisterTemplates files the bokeh builder
 * under EffectPath; Build then puts the colour controller on the tagged camera, creates the
 * background sprite and creates the effects controller, which receives only that path.
 * Registration therefore has to come first. Screen changes reach the effects controller through a
 * small adapter that translates the UI's screen values into backdrop ones.
 */
#include "scenes/BackgroundLayer.h"

#include "effects/Background.h"
#include "effects/BackgroundController.h"
#include "effects/BackgroundEffectsController.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Transform.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

namespace Varnet::Scenes {

namespace {

// Far below the board plate and the pieces (55 and up): the light first, the drifting bokeh on it.
constexpr int BackgroundOrder = -1000;
constexpr int EffectOrder = -900;

Engine::GameObject* BuildBokeh() {
    Engine::GameObject* effect = Engine::GameObject::Create("Background Bokeh");
    auto* particles = effect->AddComponent<Engine::ParticleSystem>();
    Engine::ParticleSystem::Settings& c = particles->Config;
    // Few, large, slow and faint: something alive behind the puzzle that never pulls the eye.
    c.MaxParticles = 16;
    // At 1.2 a second and about 11 seconds of life, some 13 particles are alive at once, under the
    // cap of 16. Raising the rate or the lifetime without the cap soon hits that limit.
    c.EmissionRate = 1.2f;
    c.Lifetime = 11.0f;
    c.LifetimeJitter = 3.0f;
    c.SpawnExtents = {3.4f, 5.6f};
    c.Velocity = {0.0f, 0.12f};
    c.VelocityJitter = {0.06f, 0.05f};
    c.StartScale = 1.3f;
    c.ScaleJitter = 0.6f;
    c.Spin = 0.0f;
    c.SpinJitter = 6.0f;
    c.StartColor = {1.0f, 1.0f, 1.0f, 0.28f};
    c.FadeIn = 0.3f;
    c.FadeOut = 0.4f;
    c.SortingOrder = EffectOrder;
    // Longer than the mean lifetime of 11, so the effect starts out already populated instead of
    // filling up in view.
    c.Prewarm = 12.0f;
    c.Seed = 11;
    c.ParticleSprite = Engine::Resources::Load<Engine::Sprite>("Sprites/Particles/Bokeh");
    return effect;
}

// Level selection shares the final return, so a value outside the listed cases gets that backdrop
// too.
Effects::BackdropScreen BackdropOf(UserInterface::UIScreen screen) {
    switch (screen) {
    case UserInterface::UIScreen::Gameplay:
        return Effects::BackdropScreen::Gameplay;
    case UserInterface::UIScreen::MainMenu:
        return Effects::BackdropScreen::MainMenu;
    case UserInterface::UIScreen::LevelSelection:
        break;
    }
    return Effects::BackdropScreen::LevelSelection;
}

} // namespace

void BackgroundLayer::RegisterTemplates() {
    Engine::Prefabs::Register(EffectPath, BuildBokeh);
}

void BackgroundLayer::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {
    // The scene is still being built, so no camera is live yet: the camera is found by its tag.
    if (Engine::GameObject* camera = Engine::GameObject::FindWithTag("MainCamera"))
        camera->AddComponent<Effects::BackgroundController>();
    else
        Engine::Debug::LogWarning("BackgroundLayer: no main camera; the backdrop keeps its colour");

    Engine::GameObject* light = Engine::GameObject::Create("Background");
    auto* sprite = light->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite(Engine::Resources::Load<Engine::Sprite>("Sprites/Background"));
    sprite->SetSortingOrder(BackgroundOrder);
    light->AddComponent<Effects::Background>();

    Engine::GameObject* effects = Engine::GameObject::Create("Background Effects");
    // Kept inactive until the path, pool count and ScreenChanges are filled in, so nothing that
    // runs on activation finds them empty.
    effects->SetActive(false);
    auto* controller = effects->AddComponent<Effects::BackgroundEffectsController>();
    controller->BackgroundEffectsData.Effect = EffectPath;
    controller->BackgroundEffectsData.EffectsPoolCount = 1;
    // The handler moves into the subscribed lambda and lives as long as it does; the
    // subscription's result goes back to the controller.
    controller->ScreenChanges = [](Effects::BackgroundEffectsController::ScreenHandler handler) {
        return UserInterface::UIManager::OnScreenChange.Subscribe(
            [handler = std::move(handler)](UserInterface::UIScreen screen) { handler(BackdropOf(screen)); });
    };
    effects->SetActive(true);
}

} // namespace Varnet::Scenes
