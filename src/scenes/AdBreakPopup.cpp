/*
 * Assembles a popup from a sliced card, a title and one line of body text, and returns it hidden.
 * No button is added to the card, so closing it is left to whoever shows it.
 */
#include "scenes/AdBreakPopup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/UiBuilder.h"

namespace Varnet::Scenes {

namespace {
// The palette's ink.
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
} // namespace

Engine::GameObject* AdBreakPopup::Build(Engine::Canvas* canvas) {
    Engine::RectTransform* popup = UiBuilder::PopupRoot(canvas, "Ad Break Popup");
    Engine::RectTransform* card =
        UiBuilder::PointRect("Card", popup->transform(), {0.5f, 0.5f}, {840.0f, 360.0f});
    UiBuilder::AddImage(card, "Sprites/UI/Panel", Engine::Image::Type::Sliced);
    // The title takes 72 to 160 below the card's top and the body 184 to 248.
    UiBuilder::AddText(UiBuilder::TopRect("Title", card->transform(), 72.0f, {744.0f, 88.0f}), "Ad break",
                       64.0f, Ink, true);
    UiBuilder::AddText(UiBuilder::TopRect("Body", card->transform(), 184.0f, {744.0f, 64.0f}),
                       "A short advert, then back to your puzzle", 44.0f, Ink);
    popup->gameObject()->SetActive(false);
    return popup->gameObject();
}

} // namespace Varnet::Scenes
