/*
 * Shared helpers that the scenes use to assemble interface objects. Rect creates a bare object,
 * TopRect, PointRect and StretchRect place it, and AddImage and AddText put a graphic on it; the
 * backdrop, popup root, back button and notice are composed from these. Graphics start out
 * ignoring touches, so whatever must catch them turns that on itself. The returned pointers let
 * the caller go on to adjust the pieces.
 */
#include "scenes/UiBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace Varnet::Scenes {

// Siblings draw in order, so add it before the parent's other children or it will cover them.
Engine::Image* UiBuilder::AddBackdrop(Engine::Transform* parent) {
    // A soft, slightly warm grey-blue: calm, and neutral enough that no gradient fights it.
    constexpr Engine::Color Backdrop{0.925f, 0.933f, 0.953f, 1.0f};
    return AddImage(StretchRect("Backdrop", parent, 0, 0, 0, 0), "", Engine::Image::Type::Simple, Backdrop);
}

Engine::RectTransform* UiBuilder::PopupRoot(Engine::Canvas* canvas, const std::string& name) {
    // The palette's shadow at 55 %.
    constexpr Engine::Color Shadow{0.13f, 0.15f, 0.22f, 0.55f};
    Engine::RectTransform* popup = StretchRect(name, canvas->transform(), 0, 0, 0, 0);
    popup->gameObject()->AddComponent<Engine::CanvasGroup>();
    // AddImage switches touches off; they are switched back on here so that the shade stops taps
    // from reaching the screen beneath the popup.
    AddImage(popup, "", Engine::Image::Type::Simple, Shadow)->SetRaycastTarget(true);
    return popup;
}

Engine::Button* UiBuilder::AddBackButton(Engine::Transform* parent) {
    // The top row's centre line sits below a phone's status area; the interface's quiet ink.
    constexpr float TopRowY = -124.0f;
    constexpr float Size = 150.0f;
    constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
    // Anchored to the parent's top left corner, so x runs right and a negative y runs down. The
    // height comes to 150 * 200 / 192 = 156.25, a little more than the width.
    Engine::RectTransform* rect =
        PointRect("Back Button", parent, {0.0f, 1.0f}, {Size, Size * 200.0f / 192.0f}, {104.0f, TopRowY});
    Engine::Image* face = AddImage(rect, "Sprites/UI/Button Round");
    face->SetRaycastTarget(true);
    // The icon ignores touches, so the face beneath it takes the press. The offset lifts it 4
    // units above the face's centre.
    AddImage(PointRect("Icon", rect->transform(), {0.5f, 0.5f}, {68.0f, 68.0f}, {0, 4}),
             "Sprites/UI/Icons/Back", Engine::Image::Type::Simple, Ink);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.94f);
    return button;
}

// A null parent leaves the object without one. Passing false to SetParent keeps the local values
// instead of preserving the world position, so the new object follows its parent's scale.
Engine::RectTransform* UiBuilder::Rect(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    return go->AddComponent<Engine::RectTransform>();
}

// Anchor and pivot are both at the top centre, so top is the gap between the parent's upper edge
// and the rect's own, whatever the size: 204 gives y = -204. A positive x moves it right of
// centre.
Engine::RectTransform* UiBuilder::TopRect(const std::string& name, Engine::Transform* parent, float top,
                                          Engine::Vector2 size, float x) {
    Engine::RectTransform* rt = Rect(name, parent);
    rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({x, -top});
    return rt;
}

Engine::RectTransform* UiBuilder::PointRect(const std::string& name, Engine::Transform* parent,
                                            Engine::Vector2 anchor, Engine::Vector2 size,
                                            Engine::Vector2 at) {
    Engine::RectTransform* rt = Rect(name, parent);
    rt->SetPointAnchor(anchor, size, at);
    return rt;
}

// The four numbers are insets from the parent's edges, in the order left, bottom, right, top; all
// zeros fill the parent.
Engine::RectTransform* UiBuilder::StretchRect(const std::string& name, Engine::Transform* parent, float left,
                                              float bottom, float right, float top) {
    Engine::RectTransform* rt = Rect(name, parent);
    rt->SetStretch(left, bottom, right, top);
    return rt;
}

Engine::Image* UiBuilder::AddImage(Engine::RectTransform* rect, std::shared_ptr<const Engine::Sprite> sprite,
                                   Engine::Image::Type type, Engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetType(type);
    image->SetColor(color);
    // Off by default so that decoration never swallows a tap meant for something behind it.
    image->SetRaycastTarget(false);
    return image;
}

Engine::Image* UiBuilder::AddImage(Engine::RectTransform* rect, const std::string& sprite,
                                   Engine::Image::Type type, Engine::Color color) {
    // No name: a plain block of colour (a backdrop), with no sprite to look up.
    return AddImage(rect, sprite.empty() ? nullptr : Engine::Resources::Load<Engine::Sprite>(sprite), type,
                    color);
}

Engine::Text* UiBuilder::AddText(Engine::RectTransform* rect, std::string text, float size,
                                 Engine::Color color, bool bold, Engine::TextAnchor alignment) {
    auto* t = rect->gameObject()->AddComponent<Engine::Text>();
    t->SetText(std::move(text));
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetBold(bold);
    t->SetAlignment(alignment);
    t->SetRaycastTarget(false);
    return t;
}

// Builds a banner 204 units below the canvas top, hidden at first, inside a full-size holder that
// stays active. A component on the holder can therefore keep running while the banner is off.
UiBuilder::Notice UiBuilder::BuildNotice(Engine::Canvas* canvas, const std::string& name,
                                         const std::string& icon, Engine::Color iconColor,
                                         Engine::Color ink) {
    Engine::RectTransform* holder = StretchRect(name, canvas->transform(), 0, 0, 0, 0);
    Engine::RectTransform* banner = TopRect("Banner", holder->transform(), 204.0f, {1008.0f, 200.0f});
    auto* group = banner->gameObject()->AddComponent<Engine::CanvasGroup>();
    // The group covers the icon and text as well, so a visible notice lets taps through to the
    // screen below.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    AddImage(banner, "Sprites/UI/Panel", Engine::Image::Type::Sliced);
    AddImage(PointRect("Icon", banner->transform(), {0.0f, 0.5f}, {72.0f, 72.0f}, {112.0f, 4.0f}), icon,
             Engine::Image::Type::Simple, iconColor);
    // With centred pivots the text spans 572 ± 372, from 200 to 944 of the banner's 1008 units,
    // clear of the icon, which ends at 112 + 36 = 148.
    Engine::Text* message =
        AddText(PointRect("Message", banner->transform(), {0.0f, 0.5f}, {744.0f, 136.0f}, {572.0f, 4.0f}), "",
                40.0f, ink, false, Engine::TextAnchor::MiddleLeft);
    banner->gameObject()->SetActive(false);
    // Filled by position, so the order here must match the fields of Notice.
    return {holder, banner->gameObject(), group, message};
}

} // namespace Varnet::Scenes
