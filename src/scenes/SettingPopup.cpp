/*
 * Builds the settings popup as one tall card of stacked rows and registers it with the UI manager.
 * Build places the rows at fixed offsets from the card's top, and the helpers create their objects
 * and wire them to the components that react to them. The switch rows share one builder for their
 * parts and one template that adds the switch component. The theme samples are handed to a
 * ThemesController that has to exist before Build runs, and the colour vision tiles to a component
 * on their own grid. The finished popup is left inactive in the manager's Setting slot.
 */
#include "scenes/SettingPopup.h"

#include "colors/ColorVision.h"
#include "gameplay/pieces/GroupFunctionality.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "save/MotionPreference.h"
#include "save/TapToPlacePreference.h"
#include "scenes/UiBuilder.h"
#include "ui/ColorVisionChoice.h"
#include "ui/PreferenceSwitch.h"
#include "ui/SwitchToggle.h"
#include "ui/ThemesController.h"
#include "ui/UIManager.h"
#include "ui/UIPopupScreen.h"

#include <string>

namespace Varnet::Scenes {

namespace {

// The palette: ink for text, the accent for the marks of a choice.
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
constexpr Engine::Color Accent{0.36f, 0.66f, 0.64f};
// Zero alpha, for graphics that are there to take touches and not to be seen.
constexpr Engine::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
// The four theme samples each wear one calm colour of the palette, so the shapes read apart.
constexpr std::array<Engine::Color, ThemesController::ThemeCount> ThemeTints = {
    Engine::Color{0.55f, 0.73f, 0.92f}, Engine::Color{0.58f, 0.83f, 0.73f},
    Engine::Color{0.98f, 0.75f, 0.62f}, Engine::Color{0.68f, 0.65f, 0.88f}};

// The card on the 1080 × 1920 canvas: 72 px margins at the sides, content 48 px inside its edge.
constexpr float CardWidth = 936.0f;
constexpr float CardHeight = 1752.0f;
constexpr float ContentWidth = 840.0f;
// Every row is a full touch target.
constexpr float RowHeight = 144.0f;
constexpr float SwitchX = 320.0f; // the switch's centre: its right edge on the content's

Engine::RectTransform* Row(Engine::Transform* card, const std::string& name, float top) {
    return UiBuilder::TopRect(name, card, top, {ContentWidth, RowHeight});
}

// A switch row: an icon and a label on the left, the switch on the right; the whole row takes the
// tap. The handle is placed on the "on" side; the switch component mirrors it for "off".
struct SwitchParts {
    Engine::Toggle* Toggle;
    Engine::RectTransform* Handle;
    Engine::Image* Track;
};
SwitchParts BuildSwitchRow(Engine::Transform* card, const std::string& name, float top,
                           const std::string& icon, const std::string& label, const std::string& caption) {
    Engine::RectTransform* row = Row(card, name, top);
    // The row has no art of its own, so a transparent image covers its whole area to catch the
    // touch; it also becomes the toggle's target graphic below.
    Engine::Image* hit = UiBuilder::AddImage(row, "", Engine::Image::Type::Simple, Clear);
    hit->SetRaycastTarget(true);
    UiBuilder::AddImage(
        UiBuilder::PointRect("Icon", row->transform(), {0.0f, 0.5f}, {72.0f, 72.0f}, {36.0f, 0}),
        "Sprites/UI/Icons/" + icon, Engine::Image::Type::Simple, Ink);
    // With a caption the label spans -8 to 52 about the row's middle and the caption, at -30,
    // spans -52 to -8, so the two meet without overlapping and the pair stays centred. Without one
    // the label itself is centred.
    const float labelY = caption.empty() ? 0.0f : 22.0f;
    // The label runs from 376 - 260 = 116, clear of the icon's end at 72, to 636, just short of
    // the track, which starts at 420 + 320 - 100 = 640.
    UiBuilder::AddText(
        UiBuilder::PointRect("Label", row->transform(), {0.0f, 0.5f}, {520.0f, 60.0f}, {376.0f, labelY}),
        label, 48.0f, Ink, true, Engine::TextAnchor::MiddleLeft);
    if (!caption.empty())
        UiBuilder::AddText(UiBuilder::PointRect("Caption", row->transform(), {0.0f, 0.5f}, {520.0f, 44.0f},
                                                {376.0f, -30.0f}),
                           caption, 34.0f, Ink, false, Engine::TextAnchor::MiddleLeft);

    Engine::RectTransform* track =
        UiBuilder::PointRect("Track", row->transform(), {0.5f, 0.5f}, {200.0f, 112.0f}, {SwitchX, 0});
    Engine::Image* trackImage = UiBuilder::AddImage(track, "Sprites/UI/Toggle On");
    // At 44 with a half width of 56 the handle ends at 100, the track's right edge, so a change to
    // either size needs a new offset.
    Engine::RectTransform* handle =
        UiBuilder::PointRect("Handle", track->transform(), {0.5f, 0.5f}, {112.0f, 112.0f}, {44.0f, 0});
    UiBuilder::AddImage(handle, "Sprites/UI/Toggle Handle");

    auto* toggle = row->gameObject()->AddComponent<Engine::Toggle>();
    toggle->SetTargetGraphic(hit);
    return {toggle, handle, trackImage};
}

// The switch components share their parts' names; each is dressed with the same track sprites.
template <typename Switch> Switch* DressSwitch(const SwitchParts& parts) {
    // Any component type with these five members fits; one that lacks a member fails to compile.
    // It joins the toggle on the row's own object.
    auto* s = parts.Toggle->gameObject()->AddComponent<Switch>();
    s->Toggle = parts.Toggle;
    s->ToggleHandlePosition = parts.Handle;
    s->ToggleBackgroundImage = parts.Track;
    s->OnBackgroundSprite = Engine::Resources::Load<Engine::Sprite>("Sprites/UI/Toggle On");
    s->OffBackgroundSprite = Engine::Resources::Load<Engine::Sprite>("Sprites/UI/Toggle Off");
    return s;
}

void BuildSoundRow(Engine::Transform* card, float top) {
    DressSwitch<UserInterface::SwitchToggle>(
        BuildSwitchRow(card, "Sound Switch", top, "Sound On", "Sound", ""));
}

void BuildGroupingRow(Engine::Transform* card, float top) {
    DressSwitch<Gameplay::GroupFunctionality>(
        BuildSwitchRow(card, "Grouping Switch", top, "Themes", "Grouping", "Linked pieces move as one"));
}

void BuildTapToPlaceRow(Engine::Transform* card, float top) {
    auto* tap = DressSwitch<UserInterface::PreferenceSwitch>(BuildSwitchRow(
        card, "Tap To Place Switch", top, "Check", "Tap to place", "Tap a piece, then its cell"));
    // The component is generic, so the preference is bound through two functions that capture
    // nothing and thus hold no pointer into the scene. They are set after AddComponent has
    // returned, so code that runs during it cannot use them.
    tap->Read = [] { return Save::TapToPlacePreference::Enabled(); };
    tap->Write = [](bool on) { Save::TapToPlacePreference::Write(on); };
}

void BuildMotionRow(Engine::Transform* card, float top) {
    auto* motion = DressSwitch<UserInterface::PreferenceSwitch>(BuildSwitchRow(
        card, "Reduce Motion Switch", top, "Pause", "Reduce motion", "Fades instead of flights"));
    // On means reduced, so the stored value passes through without being negated, both here and in
    // Write.
    motion->Read = [] { return Save::MotionPreference::Reduced(); };
    motion->Write = [](bool on) { Save::MotionPreference::Write(on); };
}

Engine::Text* SectionTitle(Engine::Transform* card, const std::string& text, float top) {
    return UiBuilder::AddText(UiBuilder::TopRect(text + " Title", card, top, {ContentWidth, 64.0f}), text,
                              48.0f, Ink, true, Engine::TextAnchor::MiddleLeft);
}

// Four samples, one per theme: a piece of that theme on a well, ringed in the accent while in use.
void BuildThemeRow(Engine::Transform* card, float top) {
    SectionTitle(card, "Piece theme", top);
    // May be null: the samples are then still built, but no controller receives them.
    auto* themes = Engine::FindObjectOfType<ThemesController>();
    Engine::RectTransform* row = Row(card, "Themes", top + 88.0f);
    row->SetSizeDelta({ContentWidth, 176.0f});
    for (int i = 0; i < ThemesController::ThemeCount; ++i) {
        // Object names and sprite folders count from 1 while the arrays count from 0, so "Theme 1
        // Button" fills slot 0.
        const std::string number = std::to_string(i + 1);
        // The centres are -324, -108, 108 and 324. A sample with its ring is 192 wide, so the
        // outer rings end at 324 + 96 = 420, the content's edge. The 1.5 centres exactly four
        // samples; another ThemeCount needs a new value.
        Engine::RectTransform* rect =
            UiBuilder::PointRect("Theme " + number + " Button", row->transform(), {0.5f, 0.5f},
                                 {176.0f, 176.0f}, {(static_cast<float>(i) - 1.5f) * 216.0f, 0.0f});
        Engine::Image* face =
            UiBuilder::AddImage(rect, "Sprites/UI/Panel Inset", Engine::Image::Type::Sliced);
        face->SetRaycastTarget(true);
        Engine::RectTransform* marker =
            UiBuilder::StretchRect("Theme_Using", rect->transform(), -8, -8, -8, -8);
        UiBuilder::AddImage(marker, "Sprites/UI/Level Button Ring", Engine::Image::Type::Simple, Accent);
        Engine::Image* sample = UiBuilder::AddImage(
            UiBuilder::PointRect("Sample", rect->transform(), {0.5f, 0.5f}, {96.0f, 144.0f}),
            "Sprites/Pieces/Theme " + number + "/Pieces/4", Engine::Image::Type::Simple,
            ThemeTints[static_cast<std::size_t>(i)]);
        sample->SetPreserveAspect(true);
        auto* button = rect->gameObject()->AddComponent<Engine::Button>();
        button->SetTargetGraphic(face);
        button->SetPressedScale(0.95f);
        // No click listener is added here; this slot is the link between the sample and the
        // controller.
        if (themes != nullptr) themes->ThemeButtons[static_cast<std::size_t>(i)] = rect->gameObject();
    }
}

void BuildColourVisionRow(Engine::Transform* card, float top) {
    SectionTitle(card, "Colour vision", top);
    Engine::RectTransform* grid =
        UiBuilder::TopRect("Colour Vision", card, top + 88.0f, {ContentWidth, 312.0f});
    auto* choice = grid->gameObject()->AddComponent<UserInterface::ColorVisionChoice>();
    choice->ChosenSprite = Engine::Resources::Load<Engine::Sprite>("Sprites/UI/Tab Active");
    choice->OtherSprite = Engine::Resources::Load<Engine::Sprite>("Sprites/UI/Panel Inset");
    for (int i = 0; i < UserInterface::ColorVisionChoice::ModeCount; ++i) {
        // The index doubles as the enum value and as the slot in Options and Faces, so the
        // ColorVision values must run from 0 without gaps.
        const auto vision = static_cast<Colors::ColorVision>(i);
        // Modes 0 and 1 form the upper row, 2 and 3 the lower. The tiles stand 24 apart both ways
        // and fill the grid exactly: 216 + 204 = 420 and 84 + 72 = 156. Index 4 would land on tile
        // 2, so a fifth mode needs a new layout.
        const float x = i % 2 == 0 ? -216.0f : 216.0f;
        const float y = i < 2 ? 84.0f : -84.0f;
        Engine::RectTransform* rect =
            UiBuilder::PointRect(std::string(Colors::ColorVisionLabel(vision)), grid->transform(),
                                 {0.5f, 0.5f}, {408.0f, 144.0f}, {x, y});
        Engine::Image* face =
            UiBuilder::AddImage(rect, "Sprites/UI/Panel Inset", Engine::Image::Type::Sliced);
        face->SetRaycastTarget(true);
        // The longest label, "Green-weak (deutan)", still fits on one line at this size.
        UiBuilder::AddText(UiBuilder::StretchRect("Label", rect->transform(), 4, 4, 4, 0),
                           std::string(Colors::ColorVisionLabel(vision)), 36.0f, Ink, true);
        auto* button = rect->gameObject()->AddComponent<Engine::Button>();
        button->SetTargetGraphic(face);
        button->SetPressedScale(0.95f);
        choice->Options[static_cast<std::size_t>(i)] = button;
        choice->Faces[static_cast<std::size_t>(i)] = face;
    }
}

Engine::Button* BuildCloseButton(Engine::Transform* card) {
    // The touch target starts 32 from the card's top and right edges, and the icon, half its size,
    // starts at 68.
    Engine::RectTransform* rect =
        UiBuilder::PointRect("Close Button", card, {1.0f, 1.0f}, {144.0f, 144.0f}, {-104.0f, -104.0f});
    Engine::Image* face = UiBuilder::AddImage(rect, "", Engine::Image::Type::Simple, Clear);
    face->SetRaycastTarget(true);
    UiBuilder::AddImage(UiBuilder::PointRect("Icon", rect->transform(), {0.5f, 0.5f}, {72.0f, 72.0f}),
                        "Sprites/UI/Icons/Close", Engine::Image::Type::Simple, Ink);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.95f);
    return button;
}

Engine::Button* BuildDoneButton(Engine::Transform* card) {
    // Centred 120 above the bottom edge, the button covers 1560 to 1704 from the card's top, 40
    // below the end of the colour vision grid at 1120 + 88 + 312 = 1520.
    Engine::RectTransform* rect =
        UiBuilder::PointRect("Done Button", card, {0.5f, 0.0f}, {ContentWidth, 144.0f}, {0.0f, 120.0f});
    Engine::Image* face = UiBuilder::AddImage(rect, "Sprites/UI/Button Primary", Engine::Image::Type::Sliced);
    face->SetRaycastTarget(true);
    UiBuilder::AddText(UiBuilder::StretchRect("Label", rect->transform(), 0, 8, 0, 0), "Done", 48.0f, Ink,
                       true);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.95f);
    return button;
}

} // namespace

void SettingPopup::Build(Engine::Canvas* canvas, UserInterface::UIManager* manager) {
    Engine::RectTransform* popup = UiBuilder::PopupRoot(canvas, "Setting Popup");
    Engine::RectTransform* card =
        UiBuilder::PointRect("Card", popup->transform(), {0.5f, 0.5f}, {CardWidth, CardHeight});
    UiBuilder::AddImage(card, "Sprites/UI/Panel", Engine::Image::Type::Sliced)->SetRaycastTarget(true);
    UiBuilder::AddText(UiBuilder::TopRect("Title", card->transform(), 64.0f, {600.0f, 88.0f}), "Settings",
                       64.0f, Ink, true);

    // Switch rows 24 apart, then the two choices; the done button keeps its place at the foot.
    BuildSoundRow(card->transform(), 168.0f);
    BuildGroupingRow(card->transform(), 336.0f);
    BuildTapToPlaceRow(card->transform(), 504.0f);
    BuildMotionRow(card->transform(), 672.0f);
    // The theme block ends at 840 + 88 + 176 = 1104, and its rings reach 8 further, just above the
    // next title at 1120. The offsets are independent numbers, so inserting a row means shifting
    // every later one by hand.
    BuildThemeRow(card->transform(), 840.0f);
    BuildColourVisionRow(card->transform(), 1120.0f);

    // The reference is tested on each tap, so a tap does nothing if the manager is gone or was
    // null from the start. The lambda holds it by value because the listeners outlive this
    // function's locals.
    Engine::Ref<UserInterface::UIManager> target = manager;
    auto hide = [target] {
        if (target) target->OnClickHidePopup();
    };
    BuildCloseButton(card->transform())->onClick.AddListener(hide);
    BuildDoneButton(card->transform())->onClick.AddListener(hide);

    popup->gameObject()->SetActive(false);
    // Without a manager the popup is still built, but it stays inactive and goes into no list.
    if (manager != nullptr)
        manager->PopupScreens[static_cast<std::size_t>(UserInterface::UIPopupScreen::Setting)] =
            popup->gameObject();
}

} // namespace Varnet::Scenes
