#include "scenes/GameplayScreen.h"

#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/LevelNumber.h"
#include "gameplay/modes/StatusBar.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/HintButtons.h"
#include "scenes/ModeBars.h"
#include "scenes/UiBuilder.h"
#include "ui/BannerInset.h"
#include "ui/UIManager.h"

namespace Varnet::Scenes {

namespace {

// The interface's quiet ink; the board brings the colour.
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
constexpr Engine::Color InkSoft{0.57f, 0.6f, 0.66f, 0.35f};

// The top row's centre line, below a phone's status area.
constexpr float TopRowY = -124.0f;
// The caption reads at a glance on a phone held at arm's length; above a mode bar it steps down.
constexpr float CaptionSize = 64.0f;
constexpr float CaptionSizeOverBar = 54.0f;
// Beside the moves bar the caption sits 18 % of the screen left of the centre line.
constexpr float CaptionWidth = 240.0f;

// The restart control sits in the middle of the power-up row, which each level puts on the tray's
// top (the hint button's row placement carries it along). The top row has no room for it: on the
// tallest boards the board starts right under it.
constexpr float RestartSize = 144.0f;
constexpr float ButtonRowY = 367.0f; // the row's centre above the bottom edge before a level places it

Engine::Button* BuildRestartButton(Engine::Transform* parent) {
    Engine::RectTransform* rect =
        UiBuilder::PointRect("Restart Button", parent, {0.5f, 0.0f},
                             {RestartSize, RestartSize * 200.0f / 192.0f}, {0.0f, ButtonRowY});
    Engine::Image* face = UiBuilder::AddImage(rect, "Sprites/UI/Button Round");
    face->SetRaycastTarget(true);
    UiBuilder::AddImage(UiBuilder::PointRect("Icon", rect->transform(), {0.5f, 0.5f}, {68.0f, 68.0f}, {0, 4}),
                        "Sprites/UI/Icons/Retry", Engine::Image::Type::Simple, Ink);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.94f);
    return button;
}

void BuildStatus(Engine::Transform* parent) {
    Engine::RectTransform* status =
        UiBuilder::PointRect("Status Bar", parent, {1.0f, 1.0f}, {260.0f, 120.0f}, {-170.0f, TopRowY});
    Engine::Text* feedback = UiBuilder::AddText(
        UiBuilder::TopRect("Feedback", status->transform(), 4.0f, {260.0f, 64.0f}), "", 44.0f, Ink, true);
    Engine::RectTransform* track = UiBuilder::TopRect("Track", status->transform(), 80.0f, {240.0f, 24.0f});
    UiBuilder::AddImage(track, "Sprites/UI/Slider Track", Engine::Image::Type::Sliced, InkSoft);
    Engine::Image* bar = UiBuilder::AddImage(UiBuilder::StretchRect("Bar", track->transform(), 0, 0, 0, 0),
                                             "Sprites/UI/Slider Fill", Engine::Image::Type::Filled);
    bar->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    auto* component = status->gameObject()->AddComponent<Gameplay::StatusBar>();
    component->Bar = bar;
    component->Feedback = feedback;
}

Gameplay::LevelNumber* BuildCaption(Engine::Transform* parent) {
    // Placed above the board by the caption component once a level is built. In Moves mode it
    // reads from its rect's left edge, which then clears the back button; a longer caption runs
    // on past the edge rather than wrapping.
    Engine::RectTransform* rect =
        UiBuilder::PointRect("Level Number", parent, {0.0f, 0.0f}, {CaptionWidth, 120.0f});
    UiBuilder::AddText(rect, "", CaptionSize, Ink, true)->SetWrapping(false);
    auto* caption = rect->gameObject()->AddComponent<Gameplay::LevelNumber>();
    caption->RelaxFontSize = CaptionSize;
    caption->BarModesFontSize = CaptionSizeOverBar;
    return caption;
}

} // namespace

Engine::GameObject* GameplayScreen::Build(Engine::Canvas* canvas, UserInterface::UIManager* manager) {
    Engine::RectTransform* screen =
        UiBuilder::StretchRect("Gameplay Screen", canvas->transform(), 0, 0, 0, 0);
    screen->gameObject()->AddComponent<Engine::CanvasGroup>();
    // The top row steps down under the advert banner while it shows.
    screen->gameObject()->AddComponent<UserInterface::BannerInset>();

    Gameplay::LevelNumber* caption = BuildCaption(screen->transform());
    ModeBars::Build(screen->transform(), caption, manager);
    BuildStatus(screen->transform());
    Engine::Button* back = UiBuilder::AddBackButton(screen->transform());
    Engine::Ref<UserInterface::UIManager> target = manager;
    back->onClick.AddListener([target] {
        if (target) target->BackButton();
    });
    Engine::Button* restart = BuildRestartButton(screen->transform());
    restart->onClick.AddListener([target] {
        if (target) target->OnClickRestart(target->LevelManager ? target->LevelManager->CurrentLevel : 0);
    });
    HintButtons::Build(screen->transform(), manager);
    return screen->gameObject();
}

} // namespace Varnet::Scenes
