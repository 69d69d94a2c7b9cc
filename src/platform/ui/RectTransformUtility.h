#pragma once

#include "platform/math/Vector2.h"

namespace Engine {

class RectTransform;

// Screen ↔ widget conversions for overlay canvases (screen pixels, origin bottom-left).
class RectTransformUtility {
public:
    // The screen point in the rect's local space (relative to its pivot, canvas units); false
    // when the rect is on no canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // A point of the rect's local space on screen.
    static Vector2 LocalPointToScreenPoint(const RectTransform& rect, Vector2 local);
};

} // namespace Engine
