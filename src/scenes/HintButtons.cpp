#include "scenes/HintButtons.h"

#include "gameplay/hints/PreviewHint.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "scenes/UiBuilder.h"
#include "ui/UIManager.h"

#include <functional>

namespace Varnet::Scenes {

namespace {

constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
// The preview's heading and hint line stand on the backdrop, which darkens while it is open.
constexpr Engine::Color PaperInk{0.97f, 0.96f, 0.94f};

// Canvas units of the 1080 x 1920 reference. The buttons sit in the band between the tallest
// board's lower edge and the tray, a screen margin in from the sides; each level puts the row
// back on the tray's top, which moves with the screen's shape.
constexpr float ButtonSize = 144.0f;   // the touch area; the disc drawn inside is a little smaller
constexpr float ButtonInset = 120.0f;  // centre from the screen's side: 48 margin + half a button
constexpr float ButtonRowY = 367.0f;   // centre above the bottom edge, before a level places it
constexpr float BadgeSize = 64.0f;     // the badge disc shows at 56
constexpr float BadgeOffset = 50.0f;   // from the button's centre to the badge's, both ways
constexpr float CaptionWidth = 280.0f; // beside the button, towards the screen's middle
constexpr float CaptionSize = 34.0f;
constexpr float IconSize = 120.0f;
constexpr float HeadingSize = 64.0f;
constexpr float BodySize = 44.0f;
constexpr float CloseSize = 150.0f;

Engine::Button* MakeButton(Engine::RectTransform* rect, const std::string& sprite,
                           std::function<void(UserInterface::UIManager&)> action,
                           UserInterface::UIManager* manager) {
    Engine::Image* face = UiBuilder::AddImage(rect, sprite);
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

// An advert mark and a count bubble on the button's top-right corner; the preview shows one.
void AddBadges(Engine::RectTransform* button, const std::string& suffix, Engine::GameObject*& advert,
               Engine::GameObject*& count) {
    Engine::RectTransform* ad = UiBuilder::PointRect("Ad Bubble " + suffix, button->transform(), {0.5f, 0.5f},
                                                     {BadgeSize, BadgeSize}, {BadgeOffset, BadgeOffset});
    UiBuilder::AddImage(ad, "Sprites/UI/Badge Advert");
    Engine::RectTransform* power =
        UiBuilder::PointRect("Power Bubble " + suffix, button->transform(), {0.5f, 0.5f},
                             {BadgeSize, BadgeSize}, {BadgeOffset, BadgeOffset});
    UiBuilder::AddImage(power, "Sprites/UI/Badge Count");
    UiBuilder::AddText(UiBuilder::StretchRect("Count", power->transform(), 0, 4, 0, 0), "", CaptionSize, Ink,
                       true);
    advert = ad->gameObject();
    count = power->gameObject();
}

// A caption beside a button, on the side towards the screen's middle.
Engine::Text* AddCaption(Engine::RectTransform* button, const std::string& text, bool onTheRight) {
    const float x = (ButtonSize + CaptionWidth) * 0.5f + 12.0f;
    Engine::RectTransform* rect = UiBuilder::PointRect("Caption", button->transform(), {0.5f, 0.5f},
                                                       {CaptionWidth, 60.0f}, {onTheRight ? x : -x, 0.0f});
    return UiBuilder::AddText(rect, text, CaptionSize, Ink, true,
                              onTheRight ? Engine::TextAnchor::MiddleLeft : Engine::TextAnchor::MiddleRight);
}

Engine::GameObject* FlyingIcon(Engine::Transform* screen, const std::string& name,
                               const std::string& sprite) {
    Engine::RectTransform* rect =
        UiBuilder::PointRect(name, screen, {0.0f, 0.0f}, {IconSize, IconSize}, {ButtonInset, ButtonRowY});
    UiBuilder::AddImage(rect, sprite);
    return rect->gameObject();
}

Engine::GameObject* Named(Engine::Transform* screen, const char* name) {
    Engine::Transform* t = screen->Find(name);
    return t != nullptr ? t->gameObject() : nullptr;
}

} // namespace

void HintButtons::Build(Engine::Transform* screen, UserInterface::UIManager* manager) {
    // The extras button shows the icon of the mode being played; it is given when a level is set up.
    Engine::RectTransform* extras = UiBuilder::PointRect("Extras Button", screen, {0.0f, 0.0f},
                                                         {ButtonSize, ButtonSize}, {ButtonInset, ButtonRowY});
    MakeButton(
        extras, "Sprites/UI/PowerUp Time", [](UserInterface::UIManager& m) { m.OnClickExtrasRVButton(); },
        manager);
    Engine::Text* extrasCaption = AddCaption(extras, "Extra Time", true);
    Engine::GameObject *adExtras = nullptr, *powerExtras = nullptr;
    AddBadges(extras, "Extras", adExtras, powerExtras);

    Engine::RectTransform* hint = UiBuilder::PointRect("Hint Button", screen, {1.0f, 0.0f},
                                                       {ButtonSize, ButtonSize}, {-ButtonInset, ButtonRowY});
    MakeButton(
        hint, "Sprites/UI/PowerUp Hint", [](UserInterface::UIManager& m) { m.OnClickShowHintButton(); },
        manager);
    AddCaption(hint, "Hint", false);
    Engine::GameObject *adHint = nullptr, *powerHint = nullptr;
    AddBadges(hint, "Hint", adHint, powerHint);

    // The preview's own controls, grown in when it opens; placed around the board by the preview.
    Engine::RectTransform* heading =
        UiBuilder::PointRect("Hint Heading", screen, {0.5f, 0.5f}, {900.0f, 100.0f});
    UiBuilder::AddText(heading, "The finished picture", HeadingSize, PaperInk, true);
    Engine::RectTransform* tapAnywhere =
        UiBuilder::PointRect("Tap Anywhere", screen, {0.5f, 0.5f}, {900.0f, 80.0f});
    UiBuilder::AddText(tapAnywhere, "Tap anywhere to go back", BodySize, PaperInk);
    Engine::RectTransform* close = UiBuilder::PointRect("Hint Close Button", screen, {0.5f, 0.5f},
                                                        {CloseSize, CloseSize * 200.0f / 192.0f});
    MakeButton(
        close, "Sprites/UI/Button Round", [](UserInterface::UIManager& m) { m.OnClickHideHintButton(); },
        manager);
    UiBuilder::AddImage(
        UiBuilder::PointRect("Icon", close->transform(), {0.5f, 0.5f}, {68.0f, 68.0f}, {0, 4}),
        "Sprites/UI/Icons/Close", Engine::Image::Type::Simple, Ink);

    Engine::GameObject* timeIcon = FlyingIcon(screen, "Extra Time Icon", "Sprites/UI/PowerUp Time");
    Engine::GameObject* movesIcon = FlyingIcon(screen, "Extra Moves Icon", "Sprites/UI/PowerUp Moves");

    // Rises from the pressed button when no video has loaded yet.
    Engine::RectTransform* note =
        UiBuilder::PointRect("Loading Ad Text", screen, {0.5f, 0.5f}, {560.0f, 112.0f});
    UiBuilder::AddImage(note, "Sprites/UI/Panel", Engine::Image::Type::Sliced);
    UiBuilder::AddText(UiBuilder::StretchRect("Text", note->transform(), 24, 8, 24, 0),
                       "The video is still loading", CaptionSize, Ink, true);
    note->transform()->SetLocalScale(Engine::Vector3::Zero());

    auto* preview = hint->gameObject()->AddComponent<Gameplay::PreviewHint>();
    preview->BackButton = Named(screen, "Back Button");
    preview->LevelNumber = Named(screen, "Level Number");
    preview->StatusBar = Named(screen, "Status Bar");
    preview->RestartButton = Named(screen, "Restart Button");
    preview->CloseButton = close->gameObject();
    preview->HeadingText = heading->gameObject();
    preview->TapAnywhereText = tapAnywhere->gameObject();
    preview->AdBubbleHint = adHint;
    preview->PowerBubbleHint = powerHint;
    preview->AdBubbleExtras = adExtras;
    preview->PowerBubbleExtras = powerExtras;
    preview->ExtrasRVAdButton = extras->gameObject();
    preview->ExtrasRVAdButtonText = extrasCaption;
    preview->ExtraTimeIcon = timeIcon;
    preview->ExtraMovesIcon = movesIcon;
    // Hidden until a level is ready to play.
    for (Engine::GameObject* object :
         {heading->gameObject(), tapAnywhere->gameObject(), close->gameObject(), timeIcon, movesIcon})
        object->transform()->SetLocalScale(Engine::Vector3::Zero());
    preview->HideHintButton();

    if (manager != nullptr) {
        manager->PreviewHint = preview;
        manager->HintPreviewRVButton = hint->gameObject();
        manager->ExtrasRVButton = extras->gameObject();
        manager->LoadingAdTextGameplay = note->gameObject();
    }
}

} // namespace Varnet::Scenes
