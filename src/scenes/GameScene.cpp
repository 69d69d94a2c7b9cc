#include "scenes/GameScene.h"

#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ModeController.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "save/Game.h"
#include "scenes/CameraFit.h"
#include "scenes/DeckTemplates.h"
#include "scenes/GameplayScreen.h"
#include "scenes/PieceTemplates.h"
#include "services/SessionTracker.h"
#include "ui/ThemesController.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

namespace Varnet::Scenes {

namespace {
// A soft, slightly warm grey-blue: calm, and neutral enough that no gradient fights it.
constexpr Engine::Color Background{0.925f, 0.933f, 0.953f, 1.0f};
// Where the dealt pieces gather before they drop into the tray: just above the strip.
const Engine::Vector3 GatheringPoint{0.0f, -2.6f, 0.0f};
} // namespace

void GameScene::Register() {
    DeckTemplates::Register();
    Engine::Runtime::RegisterScene(Name, [] { Build(); });
}

void GameScene::Build() {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor(Background);
    cameraObject->AddComponent<CameraFit>();

    // The save component comes first, so everything created after it reads the loaded record.
    Engine::GameObject::Create("Game")->AddComponent<Save::Game>();
    // Starts before anything that builds a board, so the stored theme dresses the first pieces.
    Engine::GameObject::Create("Themes")->AddComponent<ThemesController>();
    // The piece style is chosen before any piece is built.
    Engine::GameObject::Create("ModeController")->AddComponent<Gameplay::ModeController>();

    Engine::GameObject* gameplay = Engine::GameObject::Create("Gameplay");
    Engine::GameObject* gather = Engine::GameObject::Create("PiecesReference");
    gather->transform()->SetParent(gameplay->transform(), false);
    gather->transform()->SetPosition(GatheringPoint);

    Engine::GameObject* managerObject = Engine::GameObject::Create("LevelManager");
    auto* manager = managerObject->AddComponent<Gameplay::LevelManager>();
    manager->GameplayElements = gameplay->transform();

    Engine::GameObject* canvasObject = Engine::GameObject::Create("Main Canvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::CanvasScaler>();
    canvasObject->AddComponent<Engine::RectTransform>();

    DeckTemplates::BuildTray(gameplay->transform(), canvas);

    auto* selector = Engine::GameObject::Create("Selector")->AddComponent<Gameplay::Selector>();
    selector->LayerMask = Engine::LayerMask::Of({PieceTemplates::PieceLayer});
    // 6% of the screen height, about 8 mm on a 6-inch phone: the piece and its landing cell stay
    // in sight above the fingertip, while a mouse pointer still sits just under the lifted piece.
    selector->OffsetY = 0.6f;
    // Longer than a swipe takes to show its direction (a frame or three), short enough that a
    // deliberate press-and-hold picks the piece without feeling slow.
    selector->DeckScrollTime = 0.2f;

    // Before the screen manager: its start-up choice reads the launch count this one raises.
    Engine::GameObject::Create("SessionTracker")->AddComponent<Services::SessionTracker>();

    auto* ui = Engine::GameObject::Create("UIManager")->AddComponent<UserInterface::UIManager>();
    ui->Screens[static_cast<std::size_t>(UserInterface::UIScreen::Gameplay)] =
        GameplayScreen::Build(canvas, ui);
}

} // namespace Varnet::Scenes
