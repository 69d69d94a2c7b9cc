#pragma once

#include <cstdint>

namespace Engine {

class Component;
class GameObject;

// What the UI's passes need to know of a component: whether it is a rect, a graphic, a canvas
// group, a mask, a layout group, a size fitter or a canvas. The walks ask it of every component of every
// object each frame, so the answer is found once per type (a dynamic_cast compares type names)
// and kept in a small table keyed by the type's identity.
class UiKinds {
public:
    enum Kind : std::uint8_t {
        None = 0,
        Rect = 1,
        Graphic = 2,
        CanvasGroup = 4,
        Mask = 8,
        LayoutGroup = 16,
        SizeFitter = 32,
        Canvas = 64,
    };

    static std::uint8_t Of(const Component& component);
    // The object's first live component of that kind, as GetComponent would find it; null if none.
    static Component* First(const GameObject& object, Kind kind);
};

} // namespace Engine
