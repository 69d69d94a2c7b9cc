#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace Engine {

class GameObject;
class PointerHandler;
class DragHandler;

// Routes the pointer to the widgets, once a frame before the components' Update. The pointer is
// the first touch when there are touches, else mouse button 0.
//   - A press goes to the topmost raycast-target graphic under it (the one drawn last), skipping
//     those under a canvas group that does not block raycasts. The first PointerHandler on that
//     graphic's object or above it gets OnPointerDown, unless it is not interactable: then the
//     touch is caught and does nothing (a greyed-out button never lets a tap fall through).
//   - Moving past dragThreshold pixels starts a drag on the first DragHandler there (a scroll
//     list); when that is not the pressed widget, the press is released without a click.
//   - The release sends OnPointerUp, then OnPointerClick when it lands on the same handler.
//   - A turn of the mouse wheel goes to the first ScrollHandler under the mouse or above it.
// Owned by the runtime's UiSystem; each runtime starts with no pointer down.
class EventSystem {
public:
    static EventSystem& current();
    // Whether the pointer (first touch, else mouse) is over a widget that catches touches: the
    // game leaves such touches to the UI.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(Vector2 screenPoint);

    float dragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels >= 0 ? pixels : 0; }

    // The object of the pressed widget while the pointer is down on it; null otherwise.
    GameObject* pressedObject() const;
    GameObject* dragObject() const;
    bool isDragging() const { return _dragging; }

    // Step 4 of the frame.
    void Process();

private:
    void Scroll();
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position, bool canceled);
    PointerHandler* Pressed() const;
    DragHandler* Dragged() const;

    float _dragThreshold = 10.0f;
    bool _active = false;
    bool _dragging = false;
    bool _pressCanceled = false;
    int _finger = -1;
    PointerEventData _data;
    Ref<Component> _press;
    Ref<Component> _drag;
};

} // namespace Engine
