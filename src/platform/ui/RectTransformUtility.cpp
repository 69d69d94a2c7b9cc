/*
 * Converts points between screen pixels and a rect's local space, passing through canvas space in
 * both directions; the containment test builds on the screen-to-local conversion and is false for
 * a rect on no canvas.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& local) {
    Canvas* canvas = rect.canvas();
    if (canvas == nullptr) return false;
    local = rect.CanvasToLocal(canvas->ScreenToCanvas(screenPoint));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

// Has no failure result, unlike the opposite direction: for a rect on no canvas the point is
// returned as LocalToCanvas gives it.
Vector2 RectTransformUtility::LocalPointToScreenPoint(const RectTransform& rect, Vector2 local) {
    Canvas* canvas = rect.canvas();
    Vector2 p = rect.LocalToCanvas(local);
    return canvas != nullptr ? canvas->CanvasToScreen(p) : p;
}

} // namespace Engine
