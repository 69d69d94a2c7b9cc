#include "scenes/ModeBars.h"

#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/LevelNumber.h"
#include "gameplay/modes/MovesMode.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "scenes/UiBuilder.h"
#include "ui/UIManager.h"

namespace Varnet::Scenes {

namespace {

// The palette's ink, and its soft ink at the track's strength (as the fit counter's track).
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
constexpr Engine::Color InkSoft{0.57f, 0.6f, 0.66f, 0.35f};

// Narrow enough to sit between the back button and the fit counter of the top row, which it
// reaches on a screen without room above the board; low enough to fit under the caption.
constexpr Engine::Vector2 BarSize{432.0f, 80.0f};
constexpr float TrackHeight = 36.0f;
constexpr float StarSize = 72.0f;
// The counter sits as far right of the centre line as the caption sits left of it. Read from its
// right edge, which stays 20 units clear of the fit counter's digits in the top row, and a size
// smaller than body text, so "Moves left : 350" and "Level 374" share the row between the back
// button and the fit counter on a screen where the board leaves no room above it.
constexpr Engine::Vector2 MovesTextSize{192.0f, 72.0f};
constexpr float MovesTextFont = 38.0f;
constexpr const char* StarSprite = "Sprites/UI/Star Marker";

struct Bar {
    Engine::GameObject* Object = nullptr;
    Engine::Transform* Star1 = nullptr;
    Engine::Transform* Star2 = nullptr;
    Engine::Transform* Star3 = nullptr;
};

// A star marker centred on the track's line, designed at the bar's left end: the modes move each
// one right by its threshold's share of the bar.
Engine::Transform* Marker(const char* name, Engine::Transform* bar, bool imageOnChild) {
    Engine::RectTransform* star =
        UiBuilder::PointRect(name, bar, {0.5f, 0.5f}, {StarSize, StarSize}, {-BarSize.x * 0.5f, 0.0f});
    if (imageOnChild)
        UiBuilder::AddImage(UiBuilder::StretchRect("Star", star->transform(), 0, 0, 0, 0), StarSprite);
    else
        UiBuilder::AddImage(star, StarSprite);
    return star->transform();
}

// Track, fill and markers; the slider only shows a value, the player never drags it.
Bar BuildBar(const char* name, Engine::Transform* parent, bool starImagesOnChildren) {
    Engine::RectTransform* rect = UiBuilder::PointRect(name, parent, {0.5f, 0.5f}, BarSize);
    const float inset = (BarSize.y - TrackHeight) * 0.5f;
    Engine::RectTransform* track = UiBuilder::StretchRect("Track", rect->transform(), 0, inset, 0, inset);
    UiBuilder::AddImage(track, "Sprites/UI/Slider Track", Engine::Image::Type::Sliced, InkSoft);
    Engine::RectTransform* fill = UiBuilder::StretchRect("Fill", track->transform(), 0, 0, 0, 0);
    UiBuilder::AddImage(fill, "Sprites/UI/Slider Fill", Engine::Image::Type::Sliced);

    auto* slider = rect->gameObject()->AddComponent<Engine::Slider>();
    slider->SetInteractable(false);
    slider->SetFillRect(fill);
    slider->SetValue(1.0f);

    Bar bar;
    bar.Object = rect->gameObject();
    // Star1 carries its own image in both bars; the countdown's other two carry theirs on a child.
    bar.Star1 = Marker("Star1", rect->transform(), false);
    bar.Star2 = Marker("Star2", rect->transform(), starImagesOnChildren);
    bar.Star3 = Marker("Star3", rect->transform(), starImagesOnChildren);
    return bar;
}

} // namespace

void ModeBars::Build(Engine::Transform* screen, Gameplay::LevelNumber* caption,
                     UserInterface::UIManager* manager) {
    Engine::RectTransform* holder = UiBuilder::StretchRect("Mode Bars", screen, 0, 0, 0, 0);
    // Asleep while it is wired, so the components wake with their objects handed in.
    holder->gameObject()->SetActive(false);

    const Bar timer = BuildBar("TimerBar", holder->transform(), true);
    const Bar moves = BuildBar("MovesBar", holder->transform(), false);
    Engine::RectTransform* movesTextRect =
        UiBuilder::PointRect("MovesModeText", holder->transform(), {0.5f, 0.5f}, MovesTextSize);
    UiBuilder::AddText(movesTextRect, "", MovesTextFont, Ink, true, Engine::TextAnchor::MiddleRight)
        ->SetWrapping(false);

    auto* countdown = holder->gameObject()->AddComponent<Gameplay::ChallengeModeTimerBar>();
    countdown->TimerBar = timer.Object;
    countdown->Star1 = timer.Star1;
    countdown->Star2 = timer.Star2;
    countdown->Star3 = timer.Star3;

    auto* budget = holder->gameObject()->AddComponent<Gameplay::MovesMode>();
    budget->SliderGO = moves.Object;
    budget->MovesModeText = movesTextRect->gameObject();
    budget->Star1 = moves.Star1;
    budget->Star2 = moves.Star2;
    budget->Star3 = moves.Star3;

    // Hidden until a level of their mode starts: the caption shows the countdown bar and the
    // counter, the screen manager the moves bar.
    timer.Object->transform()->SetLocalScale(Engine::Vector3::Zero());
    moves.Object->SetActive(false);
    movesTextRect->gameObject()->SetActive(false);
    if (caption != nullptr) {
        caption->ChallengeModeTimer = timer.Object;
        caption->MovesModeStarsBar = moves.Object;
        caption->MovesModeText = movesTextRect->gameObject();
    }
    if (manager != nullptr) manager->MovesModeGO = moves.Object;

    holder->gameObject()->SetActive(true);
}

} // namespace Varnet::Scenes
