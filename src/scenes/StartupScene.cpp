/*
 * Builds the launch scene in code: a camera, a canvas with the title, and a consent component with
 * its popup on the same canvas. Register ties the scene's name to Build, which creates the objects
 * afresh on each call. The game scene is passed on only as a name.
 */
#include "scenes/StartupScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScene.h"
#include "scenes/ServicePopups.h"
#include "scenes/UiBuilder.h"
#include "services/Consent.h"

namespace Varnet::Scenes {

namespace {
// The game scene's background, so the hand-over to it shows no change of colour.
constexpr Engine::Color Background{0.925f, 0.933f, 0.953f, 1.0f};
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
} // namespace

void StartupScene::Register() {
    Engine::Runtime::RegisterScene(Name, [] { Build(); });
}

void StartupScene::Build() {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Engine::Camera>()->SetBackgroundColor(Background);

    Engine::GameObject* canvasObject = Engine::GameObject::Create("Main Canvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::CanvasScaler>();
    canvasObject->AddComponent<Engine::RectTransform>();
    // The offset counts up from the canvas centre: on a canvas 1920 units high, 720 puts the title
    // 960 - 720 = 240 units below the top edge.
    UiBuilder::AddText(
        UiBuilder::PointRect("Title", canvas->transform(), {0.5f, 0.5f}, {900.0f, 160.0f}, {0, 720}),
        "Prismory", 96.0f, Ink, true);

    auto* consent = Engine::GameObject::Create("Consent")->AddComponent<Services::Consent>();
    // Set once the component exists, so code that runs while it is being added cannot rely on it.
    consent->GameScene = GameScene::Name;
    ServicePopups::BuildConsentPopup(canvas);
}

} // namespace Varnet::Scenes
