#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Engine {

class CanvasScaler;

class RectTransform;
class DrawList;

// A screen-space overlay: its elements are drawn after the world, in hierarchy order, and take
// pointer input before it. Canvases are drawn by sortingOrder (higher on top), equal orders in
// scene order. A Canvas inside another canvas's tree is only a grouping there: it draws with its
// root canvas and its own sortingOrder is not used.
//
// The canvas's rect covers the screen: size = screen pixels / scaleFactor, origin at the
// screen's bottom-left. The scale comes from a CanvasScaler on the same object when there is one,
// else from SetScaleFactor (default 1). Adding a Canvas adds its RectTransform and hooks the UI
// into the runtime's frame (events at step 4, layout at step 7).
class Canvas : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    void SetScaleFactor(float s) { _scaleFactor = s > 0 ? s : _scaleFactor; }
    // The canvas in canvas units.
    Vector2 size() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    Vector2 CanvasToScreen(Vector2 p) const { return p * scaleFactor(); }
    Vector2 ScreenToCanvas(Vector2 p) const { return p / scaleFactor(); }

    // Appends this canvas's quads (root canvases only).
    void Draw(DrawList& list) const;

    std::string TypeName() const override { return "Canvas"; }

private:
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
    // The scaler beside it, kept once found: every rect on the canvas asks for the scale.
    mutable Ref<CanvasScaler> _scaler;
};

} // namespace Engine
