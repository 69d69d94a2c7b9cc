#include "scenes/GameScene.h"

#include "gameplay/deck/Deck.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ProgressSaver.h"
#include "gameplay/modes/ModeController.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "save/Game.h"
#include "scenes/AdBreakPopup.h"
#include "scenes/AudioSetup.h"
#include "scenes/BackgroundLayer.h"
#include "scenes/CameraFit.h"
#include "scenes/ChestPopups.h"
#include "scenes/ConfirmPopups.h"
#include "scenes/DeckTemplates.h"
#include "scenes/DiagnosticsLayer.h"
#include "scenes/GameplayKeys.h"
#include "scenes/GameplayScreen.h"
#include "scenes/HouseAds.h"
#include "scenes/KeyboardFocus.h"
#include "scenes/LeaderBoardPopup.h"
#include "scenes/LevelEndPopups.h"
#include "scenes/LevelSelectionScreen.h"
#include "scenes/MainMenuScreen.h"
#include "scenes/PieceTemplates.h"
#include "scenes/ServicePopups.h"
#include "scenes/SettingPopup.h"
#include "scenes/TutorialLayer.h"
#include "scenes/UiBuilder.h"
#include "services/Analytics.h"
#include "services/GooglePlayReview.h"
#include "services/LinkShare.h"
#include "services/LocalNotification.h"
#include "services/RemoteConfigController.h"
#include "services/SessionTracker.h"
#include "services/ads/AdMobController.h"
#include "services/analytics/AnalyticsUploader.h"
#include "ui/SaveProblemNotice.h"
#include "ui/ThemesController.h"
#include "ui/UIManager.h"
#include "ui/UIPopupScreen.h"
#include "ui/UIScreen.h"

namespace Varnet::Scenes {

namespace {
// A soft, slightly warm grey-blue: calm, and neutral enough that no gradient fights it.
constexpr Engine::Color Background{0.925f, 0.933f, 0.953f, 1.0f};
// Where the dealt pieces gather before they drop into the tray: just above the strip.
const Engine::Vector3 GatheringPoint{0.0f, -2.6f, 0.0f};
// The palette's ink and coral: coral is kept for warnings.
constexpr Engine::Color NoticeInk{0.27f, 0.31f, 0.38f};
constexpr Engine::Color NoticeCoral{0.82f, 0.43f, 0.38f};

// The save's own notice: what went wrong with a save, in the warning colour.
void BuildSaveProblemNotice(Engine::Canvas* canvas) {
    const UiBuilder::Notice card = UiBuilder::BuildNotice(canvas, "Save Problem Notice",
                                                          "Sprites/UI/Icons/Info", NoticeCoral, NoticeInk);
    auto* notice = card.Holder->gameObject()->AddComponent<UserInterface::SaveProblemNotice>();
    notice->Banner = card.Banner;
    notice->Message = card.Message;
    notice->Group = card.Group;
}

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

    // The save component comes first, so everything created after it reads the loaded record;
    // the puzzle's side of saving right after it, so it hears the level and piece events first.
    Engine::GameObject* game = Engine::GameObject::Create("Game");
    game->AddComponent<Save::Game>();
    game->AddComponent<Gameplay::ProgressSaver>();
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

    // Low enough that the power-up buttons fit between the tray and the tallest board.
    manager->Tray = DeckTemplates::BuildTray(gameplay->transform(), canvas, {.ReferenceY = 212.0f});

    auto* selector = Engine::GameObject::Create("Selector")->AddComponent<Gameplay::Selector>();
    selector->LayerMask = Engine::LayerMask::Of({PieceTemplates::PieceLayer});
    // 6% of the screen height, about 8 mm on a 6-inch phone: the piece and its landing cell stay
    // in sight above the fingertip, while a mouse pointer still sits just under the lifted piece.
    selector->OffsetY = 0.6f;
    // Longer than a swipe takes to show its direction (a frame or three), short enough that a
    // deliberate press-and-hold picks the piece without feeling slow.
    selector->DeckScrollTime = 0.2f;
    manager->Selector = selector;

    // Listening from the scene's start, so the launch and the first level are counted.
    Engine::GameObject::Create("Analytics")->AddComponent<Services::Analytics>();
    // The remote values land in the settings asset when the fetch has finished; what reads them
    // later (a level's budgets, the next cooldown) sees them. The fetch starts when the analytics
    // dependency check (above) answers.
    Engine::GameObject::Create("RemoteConfigController")->AddComponent<Services::RemoteConfigController>();
    Engine::GameObject::Create("AnalyticsUploader")->AddComponent<Services::AnalyticsUploader>();

    // Before the screen manager: its start-up choice reads the launch count this one raises.
    Engine::GameObject::Create("SessionTracker")->AddComponent<Services::SessionTracker>();
    Engine::GameObject::Create("LocalNotification")->AddComponent<Services::LocalNotification>();
    Engine::GameObject::Create("GooglePlayReview")->AddComponent<Services::GooglePlayReview>();
    Engine::GameObject::Create("LinkShare")->AddComponent<Services::LinkShare>();

    // The advertising layer, unless the run has none (--ads off).
    if (Engine::AdNetwork* network = Engine::AdNetwork::Current()) {
        if (auto* local = dynamic_cast<Engine::LocalAdNetwork*>(network)) HouseAds::Configure(*local);
        Engine::GameObject::Create("AdMobController")->AddComponent<Services::AdMobController>();
    }

    // The sound effects hear the level and piece events from the first frame.
    AudioSetup::Build(canvas, nullptr);

    auto* ui = Engine::GameObject::Create("UIManager")->AddComponent<UserInterface::UIManager>();
    // Drawn in the order built: the backdrop, the three screens, the tutorial over the board,
    // then the popups (the chests and the ad break over the level-end popup), the notices on top.
    BackgroundLayer::Build(canvas, ui);
    ui->Screens[static_cast<std::size_t>(UserInterface::UIScreen::Gameplay)] =
        GameplayScreen::Build(canvas, ui);
    GameplayKeys::Build(selector, ui);
    ui->Screens[static_cast<std::size_t>(UserInterface::UIScreen::LevelSelection)] =
        LevelSelectionScreen::Build(canvas, ui);
    ui->Screens[static_cast<std::size_t>(UserInterface::UIScreen::MainMenu)] =
        MainMenuScreen::Build(canvas, ui);
    TutorialLayer::Build(canvas, ui);
    LevelEndPopups::Build(canvas, ui);
    SettingPopup::Build(canvas, ui);
    ConfirmPopups::Build(canvas, ui);
    LeaderBoardPopup::Build(canvas, ui);
    ChestPopups::Build(canvas, ui);
    ui->PopupScreens[static_cast<std::size_t>(UserInterface::UIPopupScreen::AdBreak)] =
        AdBreakPopup::Build(canvas);
    BuildSaveProblemNotice(canvas);
    // What the local review flow and share sheet draw, over everything else.
    ServicePopups::BuildReviewCard(canvas);
    ServicePopups::BuildShareNotice(canvas);
    DiagnosticsLayer::Build(canvas, ui);
    KeyboardFocus::Build(ui);
}

} // namespace Varnet::Scenes
