#pragma once

#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace Engine {
class Button;
class Canvas;
class CanvasGroup;
} // namespace Engine

namespace Varnet::Scenes {

// The few shapes every screen is laid out from: rectangles placed on their parent, and the
// images and texts put on them. Images and texts ignore touches unless a caller turns them on,
// so only real controls catch a press.
class UiBuilder {
public:
    // A notice card under the top row, over everything else, that never takes a touch: an icon
    // and a line of text, built hidden. The caller puts its own component on Holder.
    struct Notice {
        Engine::RectTransform* Holder;
        Engine::GameObject* Banner;
        Engine::CanvasGroup* Group;
        Engine::Text* Message;
    };
    static Notice BuildNotice(Engine::Canvas* canvas, const std::string& name, const std::string& icon,
                              Engine::Color iconColor, Engine::Color ink);

    // The scene's own background colour, opaque, over the whole parent: the tray and any board
    // left in the world stay out of sight behind a menu screen.
    static Engine::Image* AddBackdrop(Engine::Transform* parent);
    // A popup's root over the whole canvas: the group the screen manager fades, and the shadow
    // that dims the screen behind and takes the touches meant for it.
    static Engine::RectTransform* PopupRoot(Engine::Canvas* canvas, const std::string& name);
    // The round back button at the top left of a screen, where a thumb expects it.
    static Engine::Button* AddBackButton(Engine::Transform* parent);

    static Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent);
    // Anchored to the parent's top edge, `top` below it and `x` right of its centre.
    static Engine::RectTransform* TopRect(const std::string& name, Engine::Transform* parent, float top,
                                          Engine::Vector2 size, float x = 0.0f);
    // Anchored at a fraction of the parent, centred on `at` units from that point.
    static Engine::RectTransform* PointRect(const std::string& name, Engine::Transform* parent,
                                            Engine::Vector2 anchor, Engine::Vector2 size,
                                            Engine::Vector2 at = {});
    static Engine::RectTransform* StretchRect(const std::string& name, Engine::Transform* parent, float left,
                                              float bottom, float right, float top);

    static Engine::Image* AddImage(Engine::RectTransform* rect, std::shared_ptr<const Engine::Sprite> sprite,
                                   Engine::Image::Type type = Engine::Image::Type::Simple,
                                   Engine::Color color = Engine::Color::White());
    // An empty sprite name gives a plain block of the colour.
    static Engine::Image* AddImage(Engine::RectTransform* rect, const std::string& sprite,
                                   Engine::Image::Type type = Engine::Image::Type::Simple,
                                   Engine::Color color = Engine::Color::White());
    static Engine::Text* AddText(Engine::RectTransform* rect, std::string text, float size,
                                 Engine::Color color, bool bold = false,
                                 Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
};

} // namespace Varnet::Scenes
