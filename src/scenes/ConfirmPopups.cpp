/*
 * Builds the exit, level-quit and mode-lock popups from shared parts and registers them with the
 * screen manager. BuildCard makes the dimmed root and the panel, the Add helpers place content on
 * that panel, and Wire turns a rectangle into a button that runs an Action on the manager. Control
 * leaves this code through those actions: dismissing buttons share HidePopup, while the two
 * leaving buttons call their own manager method. Each popup is returned hidden.
 */
#include "scenes/ConfirmPopups.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/UiBuilder.h"
#include "ui/PopupScaleIn.h"
#include "ui/UIManager.h"
#include "ui/UIPopupScreen.h"

#include <functional>
#include <string>

namespace Varnet::Scenes {

namespace {

// The palette: ink for every text, coral for the way out, the shadow at 55 % behind the card.
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
constexpr Engine::Color Coral{0.82f, 0.43f, 0.38f};
constexpr Engine::Color Accent{0.36f, 0.66f, 0.64f};
constexpr Engine::Color Backdrop{0.13f, 0.15f, 0.22f, 0.55f};

// The card is 48 px in from the screen's edges on the reference canvas, its content 48 px inside.
constexpr float CardWidth = 984.0f;
constexpr float ContentWidth = 888.0f;
constexpr float ButtonHeight = 144.0f;
constexpr float Margin = 48.0f;
constexpr float Gap = 24.0f;
constexpr float CloseSize = 150.0f;
constexpr float TitleSize = 64.0f;
constexpr float BodySize = 44.0f;
constexpr float LabelSize = 48.0f;
constexpr float IconSize = 120.0f;

using Action = std::function<void(UserInterface::UIManager&)>;

// Root is the whole popup, the object that is hidden and registered; Panel is the card inside it,
// to which the Add helpers attach their content.
struct Card {
    Engine::GameObject* Root;
    Engine::RectTransform* Panel;
};

// A stretched root with its group (faded by the screen manager), a backdrop that takes every
// touch meant for the screen behind, and the white card, centred.
Card BuildCard(Engine::Canvas* canvas, const std::string& name, float height) {
    Engine::RectTransform* root = UiBuilder::StretchRect(name, canvas->transform(), 0, 0, 0, 0);
    root->gameObject()->AddComponent<Engine::CanvasGroup>();
    UiBuilder::AddImage(UiBuilder::StretchRect("Backdrop", root->transform(), 0, 0, 0, 0), "Sprites/UI/White",
                        Engine::Image::Type::Simple, Backdrop)
        ->SetRaycastTarget(true);
    Engine::RectTransform* panel =
        UiBuilder::PointRect("Card", root->transform(), {0.5f, 0.5f}, {CardWidth, height});
    UiBuilder::AddImage(panel, "Sprites/UI/Panel", Engine::Image::Type::Sliced)->SetRaycastTarget(true);
    // Placed on the panel rather than the root, so that it acts on the card and not on the
    // backdrop, which has to keep covering the screen.
    panel->gameObject()->AddComponent<UserInterface::PopupScaleIn>();
    return {root->gameObject(), panel};
}

// Makes the face both the touch target and the graphic the button works on. The listener keeps its
// own copy of the action and a Ref to the manager, which it tests at each press: a popup built
// with a null manager has buttons that can be pressed but do nothing.
Engine::Button* Wire(Engine::RectTransform* rect, Engine::Image* face, UserInterface::UIManager* manager,
                     Action action) {
    face->SetRaycastTarget(true);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.95f);
    Engine::Ref<UserInterface::UIManager> target = manager;
    button->onClick.AddListener([target, action] {
        if (target) action(*target.Get());
    });
    return button;
}

// A full-width button `bottom` above the card's lower edge: the primary one filled, the
// secondary one outlined.
Engine::Text* AddButton(const Card& card, const std::string& name, float bottom, const std::string& label,
                        bool primary, UserInterface::UIManager* manager, Action action,
                        Engine::Color ink = Ink) {
    // The rectangle is placed by its centre, so half the height is added to turn a lower edge into
    // a centre. The lower button, at 48, is centred at 120; the upper one starts at 48 + 144 + 24
    // = 216 and is centred at 288.
    Engine::RectTransform* rect =
        UiBuilder::PointRect(name, card.Panel->transform(), {0.5f, 0.0f}, {ContentWidth, ButtonHeight},
                             {0, bottom + ButtonHeight / 2});
    Engine::Image* face =
        UiBuilder::AddImage(rect, primary ? "Sprites/UI/Button Primary" : "Sprites/UI/Button Secondary",
                            Engine::Image::Type::Sliced);
    Engine::Text* text = UiBuilder::AddText(UiBuilder::StretchRect("Label", rect->transform(), 0, 8, 0, 0),
                                            label, LabelSize, ink, true);
    Wire(rect, face, manager, std::move(action));
    return text;
}

// The round close control in the card's top-right corner.
void AddClose(const Card& card, UserInterface::UIManager* manager, Action action) {
    // The centre lies 120 in from both edges of the corner. The height works out at 150 * 200 /
    // 192 = 156.25, so the control ends about 198 below the card's top, clear of the titles, which
    // start at 240.
    Engine::RectTransform* rect =
        UiBuilder::PointRect("Close Button", card.Panel->transform(), {1.0f, 1.0f},
                             {CloseSize, CloseSize * 200.0f / 192.0f}, {-120.0f, -120.0f});
    Engine::Image* face = UiBuilder::AddImage(rect, "Sprites/UI/Button Round");
    UiBuilder::AddImage(UiBuilder::PointRect("Icon", rect->transform(), {0.5f, 0.5f}, {68.0f, 68.0f}, {0, 4}),
                        "Sprites/UI/Icons/Close", Engine::Image::Type::Simple, Ink);
    Wire(rect, face, manager, std::move(action));
}

Engine::Text* AddTitle(const Card& card, const std::string& name, float top, const std::string& text) {
    return UiBuilder::AddText(
        UiBuilder::TopRect(name, card.Panel->transform(), top, {ContentWidth - 2 * 120.0f, 96.0f}), text,
        TitleSize, Ink, true);
}

// Wrapping is on and the height is fixed by the caller, so a longer message needs a larger height
// and a new look at the card's. The text is returned for callers that set more on it, as the
// mode-lock popup does.
Engine::Text* AddBody(const Card& card, const std::string& name, float top, float height,
                      const std::string& text) {
    Engine::Text* body = UiBuilder::AddText(
        UiBuilder::TopRect(name, card.Panel->transform(), top, {ContentWidth, height}), text, BodySize, Ink);
    body->SetWrapping(true);
    return body;
}

void AddIcon(const Card& card, float top, const std::string& sprite, Engine::Color color) {
    UiBuilder::AddImage(UiBuilder::TopRect("Icon", card.Panel->transform(), top, {IconSize, IconSize}),
                        sprite, Engine::Image::Type::Simple, color);
}

// Shared by every button that only dismisses its popup; each listener holds its own copy.
const Action HidePopup = [](UserInterface::UIManager& m) { m.OnClickHidePopup(); };

// The close control and "Keep playing" do the same thing; only "Leave" goes on to OnClickExit. The
// body ends at 352 + 140 = 492 and the upper button begins at 900 - 360 = 540, which leaves 48
// between them.
Engine::GameObject* BuildExit(Engine::Canvas* canvas, UserInterface::UIManager* manager) {
    // Icon, title, two lines of body, then the two buttons: 48 px margins, 24 px between.
    const float height = 900.0f;
    Card card = BuildCard(canvas, "Exit Popup", height);
    AddClose(card, manager, HidePopup);
    AddIcon(card, 72.0f, "Sprites/UI/Icons/Home", Accent);
    AddTitle(card, "Title", 240.0f, "Leave Prismory?");
    AddBody(card, "Body", 352.0f, 140.0f, "Your puzzles are saved. Today's mission will wait for you.");
    AddButton(card, "No Button", Margin + ButtonHeight + Gap, "Keep playing", true, manager, HidePopup);
    AddButton(
        card, "Yes Button", Margin, "Leave", false, manager,
        [](UserInterface::UIManager& m) { m.OnClickExit(); }, Coral);
    card.Root->SetActive(false);
    return card.Root;
}

// Unlike the other two popups it gets no close control, so its card offers just the two answers.
// Leaving goes through the manager's time-mode quit method, not the exit one.
Engine::GameObject* BuildLevelQuit(Engine::Canvas* canvas, UserInterface::UIManager* manager) {
    const float height = 900.0f;
    Card card = BuildCard(canvas, "Level Quit Popup", height);
    AddIcon(card, 72.0f, "Sprites/UI/Icons/Pause", Accent);
    AddTitle(card, "Title", 240.0f, "Leave this level?");
    AddBody(card, "Body", 352.0f, 150.0f,
            "If you leave now, this try ends and the level starts fresh next time.");
    AddButton(card, "No Button", Margin + ButtonHeight + Gap, "Keep playing", true, manager, HidePopup);
    AddButton(
        card, "Yes Button", Margin, "Leave level", false, manager,
        [](UserInterface::UIManager& m) { m.OnClickQuitTimeModeLevelYes(); }, Coral);
    card.Root->SetActive(false);
    return card.Root;
}

// The title and message are the caller's (level selection and the main menu write them before
// opening it); these defaults read well when it is opened on its own.
Engine::GameObject* BuildModeLock(Engine::Canvas* canvas, UserInterface::UIManager* manager) {
    // Shorter than the other cards because there is one button: its top edge is 760 - 192 = 568
    // below the card's top, again 48 under the body, which ends at 520.
    const float height = 760.0f;
    Card card = BuildCard(canvas, "Mode Lock Popup", height);
    AddClose(card, manager, HidePopup);
    UiBuilder::AddImage(UiBuilder::TopRect("Padlock", card.Panel->transform(), 72.0f, {IconSize, IconSize}),
                        "Sprites/UI/Padlock");
    AddTitle(card, "Mode Lock Title", 240.0f, "Not open yet");
    Engine::Text* text = AddBody(card, "Mode Lock Text", 352.0f, 168.0f,
                                 "Finish a few more <b>Relax</b> levels and this mode opens for you.");
    // Needed for the bold tags in the message.
    text->SetRichText(true);
    AddButton(card, "OK Button", Margin, "OK", true, manager, HidePopup);
    card.Root->SetActive(false);
    return card.Root;
}

} // namespace

// The popups are created even without a manager; they then stay hidden and unregistered. With one,
// each goes into the slot its enum value names, replacing what was there.
void ConfirmPopups::Build(Engine::Canvas* canvas, UserInterface::UIManager* manager) {
    Engine::GameObject* exit = BuildExit(canvas, manager);
    Engine::GameObject* quit = BuildLevelQuit(canvas, manager);
    Engine::GameObject* lock = BuildModeLock(canvas, manager);
    if (manager == nullptr) return;
    using UserInterface::UIPopupScreen;
    manager->PopupScreens[static_cast<std::size_t>(UIPopupScreen::Exit)] = exit;
    manager->PopupScreens[static_cast<std::size_t>(UIPopupScreen::LevelQuitConfirmation)] = quit;
    manager->PopupScreens[static_cast<std::size_t>(UIPopupScreen::ModeLockScreen)] = lock;
}

} // namespace Varnet::Scenes
