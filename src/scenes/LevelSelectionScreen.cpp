#include "scenes/LevelSelectionScreen.h"

#include "gameplay/modes/TimeLockSlider.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/UiBuilder.h"
#include "ui/LevelButton.h"
#include "ui/LevelSelection.h"
#include "ui/UIManager.h"

namespace Varnet::Scenes {

namespace {

using UserInterface::LevelSelection;

// The palette's ink; the lines and empty stars in its soft form.
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
constexpr Engine::Color InkSoft{0.57f, 0.6f, 0.66f, 0.35f};

// The top row as on the gameplay screen, so back sits in the same place on both.
constexpr float TopRowY = -124.0f;
// Full width minus the 48-unit margins.
constexpr float ListWidth = 984.0f;
// Five columns of buttons whose touch rectangle is 192 × 208 (the plate inside it a little smaller).
constexpr int Columns = 5;
constexpr Engine::Vector2 ButtonCell{192.0f, 208.0f};
constexpr Engine::Vector2 ButtonSpacing{(ListWidth - Columns * 192.0f) / (Columns - 1), 12.0f};
// Tabs: the selected one stands taller and a little higher, on the same baseline.
constexpr float TabWidth = 312.0f;
constexpr float TabHeight = 150.0f;
constexpr float SelectedTabHeight = 180.0f;
constexpr float SelectedTabLift = 15.0f;
// Where the list starts: below the top row, the tabs and the unlock progress.
constexpr float TabsTop = 226.0f;
constexpr float ProgressTop = 458.0f;
constexpr float ListTop = 566.0f;
// A notch of the mouse wheel scrolls about two thirds of a row of buttons.
constexpr float WheelStep = 150.0f;

Engine::GameObject* BuildLevelButton() {
    Engine::RectTransform* rect = UiBuilder::Rect("Button_Level_Challenge", nullptr);
    rect->SetSizeDelta(ButtonCell);
    Engine::Image* face = UiBuilder::AddImage(rect, "Sprites/UI/Level Button");
    face->SetRaycastTarget(true);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.95f);

    // Children in the template's order: number, size, padlock, ring, then the star row (index 4).
    Engine::Text* number = UiBuilder::AddText(
        UiBuilder::PointRect("Level No", rect->transform(), {0.5f, 0.5f}, {176.0f, 72.0f}, {0, 30}), "1",
        60.0f, Ink, true);
    Engine::Text* size = UiBuilder::AddText(
        UiBuilder::PointRect("Grid Size", rect->transform(), {0.5f, 0.5f}, {176.0f, 40.0f}, {0, -14}), "3x3",
        30.0f, Ink);
    Engine::RectTransform* lock =
        UiBuilder::PointRect("Lock", rect->transform(), {0.5f, 0.5f}, {60.0f, 74.0f}, {0, 30});
    UiBuilder::AddImage(lock, "Sprites/UI/Padlock");
    Engine::RectTransform* ring = UiBuilder::StretchRect("Inner Stroke", rect->transform(), 0, 0, 0, 0);
    UiBuilder::AddImage(ring, "Sprites/UI/Level Button Ring");
    Engine::RectTransform* stars =
        UiBuilder::PointRect("Stars", rect->transform(), {0.5f, 0.5f}, {144.0f, 44.0f}, {0, -56});
    for (int i = 0; i < 3; ++i) {
        Engine::RectTransform* slot =
            UiBuilder::PointRect("Star " + std::to_string(i + 1), stars->transform(), {0.5f, 0.5f},
                                 {42.0f, 42.0f}, {static_cast<float>(i - 1) * 46.0f, 0.0f});
        UiBuilder::AddImage(slot, "Sprites/UI/Star Empty", Engine::Image::Type::Simple, InkSoft);
        UiBuilder::AddImage(UiBuilder::StretchRect("Filled", slot->transform(), 0, 0, 0, 0),
                            "Sprites/UI/Star Filled");
    }

    // Hidden until the restyle shows them: only the next level wears its ring and only Time and
    // Moves show stars, so most of the 400 buttons never wake these parts at all.
    ring->gameObject()->SetActive(false);
    stars->gameObject()->SetActive(false);

    auto* level = rect->gameObject()->AddComponent<UserInterface::LevelButton>();
    level->Image = face;
    level->LevelNo = number;
    level->GridSize = size;
    level->Button = button;
    level->SpriteLock = lock->gameObject();
    level->InnerStroke = ring->gameObject();
    return rect->gameObject();
}

Engine::GameObject* BuildBanner() {
    Engine::RectTransform* rect = UiBuilder::Rect("Banner", nullptr);
    rect->SetSizeDelta({ListWidth, 150.0f});
    // Tinted in the segment's colour; the name sits on the band, above the tails' folds.
    UiBuilder::AddImage(rect, "Sprites/UI/Banner Tint", Engine::Image::Type::Sliced);
    UiBuilder::AddText(UiBuilder::StretchRect("Text", rect->transform(), 120, 42, 120, 14), "", 52.0f, Ink,
                       true);
    return rect->gameObject();
}

Engine::GameObject* BuildButtonsGrid() {
    Engine::RectTransform* rect = UiBuilder::Rect("ButtonsGrid", nullptr);
    rect->SetSizeDelta({ListWidth, ButtonCell.y});
    auto* grid = rect->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(Columns);
    grid->SetCellSize(ButtonCell);
    grid->SetSpacing(ButtonSpacing);
    grid->SetChildAlignment(Engine::TextAnchor::UpperLeft);
    grid->SetPadding({0.0f, 0.0f, 12.0f, 24.0f});
    // Its buttons lie inside it; clipped to it, a segment scrolled out of view is passed by whole.
    rect->gameObject()->AddComponent<Engine::RectMask2D>();
    return rect->gameObject();
}

// A tab: a plate that reads faint until it is the selected one (then it takes no taps, and the
// engine's not-interactable tint is the full plate), with its icon and word on one label.
Engine::Button* BuildTab(Engine::Transform* parent, const std::string& name, float xFraction) {
    Engine::RectTransform* rect =
        UiBuilder::PointRect("Tab " + name, parent, {xFraction, 0.5f}, {TabWidth, TabHeight});
    Engine::Image* plate = UiBuilder::AddImage(rect, "Sprites/UI/Tab Active", Engine::Image::Type::Sliced);
    plate->SetRaycastTarget(true);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    button->SetPressedScale(0.95f);
    Engine::Selectable::ColorBlock colors;
    colors.normal = Engine::Color(1.0f, 1.0f, 1.0f, 0.35f);
    colors.pressed = Engine::Color(0.9f, 0.9f, 0.9f, 0.6f);
    colors.disabled = Engine::Color::White();
    button->SetColors(colors);
    Engine::RectTransform* label =
        UiBuilder::PointRect("Label", rect->transform(), {0.5f, 0.5f}, {TabWidth, 96.0f});
    UiBuilder::AddImage(
        UiBuilder::PointRect("Icon", label->transform(), {0.5f, 0.5f}, {60.0f, 60.0f}, {-72.0f, 0}),
        "Sprites/UI/Icons/" + name, Engine::Image::Type::Simple, Ink);
    UiBuilder::AddText(
        UiBuilder::PointRect("Text", label->transform(), {0.5f, 0.5f}, {160.0f, 64.0f}, {36.0f, 0}), name,
        44.0f, Ink, true, Engine::TextAnchor::MiddleLeft);
    return button;
}

void BuildTabs(Engine::Transform* screen, LevelSelection* selection) {
    Engine::RectTransform* bar = UiBuilder::TopRect("Mode Tabs", screen, TabsTop, {ListWidth, 216.0f});
    UiBuilder::AddImage(bar, "Sprites/UI/Tab Bar", Engine::Image::Type::Sliced);
    Engine::RectTransform* row = UiBuilder::StretchRect("Tabs", bar->transform(), 12, 12, 12, 24);
    const float inner = ListWidth - 24.0f;
    selection->ButtonRelax = BuildTab(row->transform(), "Relax", (TabWidth * 0.5f) / inner);
    selection->ButtonTime = BuildTab(row->transform(), "Time", 0.5f);
    selection->ButtonMoves = BuildTab(row->transform(), "Moves", 1.0f - (TabWidth * 0.5f) / inner);
    selection->SelectedTabHeight = SelectedTabHeight;
    selection->TabHeight = TabHeight;
    selection->SelectedTabLift = SelectedTabLift;

    Engine::Ref<LevelSelection> target = selection;
    selection->ButtonRelax->onClick.AddListener([target] {
        if (target) target->OnClickRelaxModeButton();
    });
    selection->ButtonTime->onClick.AddListener([target] {
        if (target) target->OnClickTimeModeButton();
    });
    selection->ButtonMoves->onClick.AddListener([target] {
        if (target) target->OnClickMovesModeButton();
    });

    // The badges that mark a mode played since the last visit; collapsed until a flow opens them.
    const std::pair<Engine::Button*, Engine::Ref<Engine::GameObject>*> badges[] = {
        {selection->ButtonTime.Get(), &selection->PlayedTimeModeBubble},
        {selection->ButtonMoves.Get(), &selection->PlayedMovesModeBubble}};
    for (const auto& [tab, bubble] : badges) {
        Engine::RectTransform* badge = UiBuilder::PointRect("Played Bubble", tab->transform(), {1.0f, 1.0f},
                                                            {56.0f, 56.0f}, {-28.0f, -20.0f});
        UiBuilder::AddImage(badge, "Sprites/UI/Badge Count");
        *bubble = badge->gameObject();
    }
}

// How near the next locked mode is: a padlock, the mode, a bar and "n / m".
void BuildLockProgress(Engine::Transform* screen, LevelSelection* selection) {
    Engine::RectTransform* row = UiBuilder::TopRect("Lock Progress", screen, ProgressTop, {ListWidth, 88.0f});
    UiBuilder::AddImage(
        UiBuilder::PointRect("Padlock", row->transform(), {0.0f, 0.5f}, {48.0f, 58.0f}, {40.0f, 0}),
        "Sprites/UI/Padlock");
    selection->LockProgressCaption = UiBuilder::AddText(
        UiBuilder::PointRect("Caption", row->transform(), {0.0f, 0.5f}, {300.0f, 64.0f}, {236.0f, 0}),
        "Time Mode", 40.0f, Ink, true, Engine::TextAnchor::MiddleLeft);
    Engine::RectTransform* track =
        UiBuilder::PointRect("Track", row->transform(), {0.0f, 0.5f}, {300.0f, 28.0f}, {556.0f, 0});
    UiBuilder::AddImage(track, "Sprites/UI/Slider Track", Engine::Image::Type::Sliced, InkSoft);
    Engine::RectTransform* fill = UiBuilder::StretchRect("Fill", track->transform(), 0, 0, 0, 0);
    UiBuilder::AddImage(fill, "Sprites/UI/Slider Fill", Engine::Image::Type::Sliced);
    auto* slider = track->gameObject()->AddComponent<Engine::Slider>();
    slider->SetInteractable(false);
    slider->SetFillRect(fill);
    Engine::RectTransform* count =
        UiBuilder::PointRect("Count", row->transform(), {1.0f, 0.5f}, {200.0f, 64.0f}, {-100.0f, 0});
    UiBuilder::AddText(count, "0 / 4", 40.0f, Ink, true, Engine::TextAnchor::MiddleRight);
    auto* lock = row->gameObject()->AddComponent<Gameplay::TimeLockSlider>();
    lock->Slider = slider;
    lock->Text = count->gameObject();
    selection->LockSlider = lock;
    selection->LockProgress = row->gameObject();
}

void BuildList(Engine::Transform* screen, LevelSelection* selection) {
    // The pivot first: setting it later would move the rect to keep the old pivot's place.
    Engine::RectTransform* list = UiBuilder::Rect("Level List", screen);
    list->SetPivot({0.5f, 1.0f});
    list->SetStretch(0, 0, 0, ListTop);
    // A clear plate, so a drag that starts between two buttons still scrolls the list.
    UiBuilder::AddImage(list, "", Engine::Image::Type::Simple, Engine::Color::Clear())
        ->SetRaycastTarget(true);
    Engine::RectTransform* content = UiBuilder::Rect("Content", list->transform());
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    content->SetAnchoredPosition({0.0f, 0.0f});
    auto* layout = content->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(true);
    layout->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    layout->SetSpacing(12.0f);
    // The end of the list clears the gesture bar of a tall phone.
    layout->SetPadding({48.0f, 48.0f, 12.0f, 160.0f});
    content->gameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = list->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetScrollSensitivity(WheelStep);
    selection->LSScrollRect = scroll;
    selection->Content = content;
}

void RegisterTemplates() {
    if (!Engine::Prefabs::Has(LevelSelection::LevelButtonPath))
        Engine::Prefabs::Register(LevelSelection::LevelButtonPath, &BuildLevelButton);
    if (!Engine::Prefabs::Has(LevelSelection::BannerPath))
        Engine::Prefabs::Register(LevelSelection::BannerPath, &BuildBanner);
    if (!Engine::Prefabs::Has(LevelSelection::ButtonsGridPath))
        Engine::Prefabs::Register(LevelSelection::ButtonsGridPath, &BuildButtonsGrid);
}

} // namespace

Engine::GameObject* LevelSelectionScreen::Build(Engine::Canvas* canvas, UserInterface::UIManager* manager) {
    RegisterTemplates();
    Engine::RectTransform* screen =
        UiBuilder::StretchRect("Level Selection Screen", canvas->transform(), 0, 0, 0, 0);
    screen->gameObject()->AddComponent<Engine::CanvasGroup>();
    // Built inactive: the component's first frame, on the first showing, builds the list.
    screen->gameObject()->SetActive(false);
    UiBuilder::AddBackdrop(screen->transform());
    auto* selection = screen->gameObject()->AddComponent<LevelSelection>();
    selection->UIManager = manager;

    BuildList(screen->transform(), selection);
    BuildTabs(screen->transform(), selection);
    BuildLockProgress(screen->transform(), selection);

    Engine::Button* back = UiBuilder::AddBackButton(screen->transform());
    Engine::Ref<UserInterface::UIManager> target = manager;
    back->onClick.AddListener([target] {
        if (target) target->BackButton();
    });
    selection->TextCurrentMode =
        UiBuilder::AddText(UiBuilder::PointRect("Current Mode", screen->transform(), {0.5f, 1.0f},
                                                {600.0f, 110.0f}, {0, TopRowY}),
                           "Relax Mode", 72.0f, Ink, true);
    Engine::RectTransform* stars = UiBuilder::PointRect("Total Stars", screen->transform(), {1.0f, 1.0f},
                                                        {232.0f, 104.0f}, {-164.0f, TopRowY});
    UiBuilder::AddImage(stars, "Sprites/UI/Panel Inset", Engine::Image::Type::Sliced);
    UiBuilder::AddImage(
        UiBuilder::PointRect("Star", stars->transform(), {0.0f, 0.5f}, {72.0f, 72.0f}, {60.0f, 2.0f}),
        "Sprites/UI/Star Filled");
    selection->TotalStarsCollected = UiBuilder::AddText(
        UiBuilder::PointRect("Count", stars->transform(), {0.0f, 0.5f}, {120.0f, 72.0f}, {160.0f, 0}), "0",
        48.0f, Ink, true);
    return screen->gameObject();
}

} // namespace Varnet::Scenes
