/*
 * Turns the frame's raw pointer state into press, move, drag, release and click calls on widgets.
 * Process first handles the wheel, then takes one sample and feeds it to Press, Move and Release
 * in that order. Between frames the pressed and dragged components are kept as Refs and looked at
 * afresh before use, since a callback may have disabled them. A press can have both a pressed
 * widget and a drag widget; once a different drag widget takes over, _pressCanceled keeps the
 * release from reaching the pressed one again.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollHandler.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

namespace {

// Returns the component rather than the handler, because that is what the Refs store and compare.
// Disabled components are passed over and the climb goes on, and a null start gives null.
template <typename Handler> Component* FindUp(GameObject* from) {
    for (Transform* t = from != nullptr ? from->transform() : nullptr; t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject()->Components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (dynamic_cast<Handler*>(c.get()) != nullptr) return c.get();
        }
    }
    return nullptr;
}

struct PointerSample {
    bool down = false, held = false, up = false, canceled = false;
    Vector2 position;
    int finger = -1; // -1: the mouse
};

PointerSample Sample() {
    PointerSample s;
    // While a touch exists the mouse is not read, so one sample never mixes the two.
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        s.finger = t.fingerId;
        s.position = t.position;
        s.down = t.phase == TouchPhase::Began;
        s.up = t.phase == TouchPhase::Ended;
        s.canceled = t.phase == TouchPhase::Canceled;
        s.held = !s.up && !s.canceled;
    } else {
        s.position = Input::mousePosition();
        s.down = Input::GetMouseButtonDown(0);
        s.held = Input::GetMouseButton(0);
        s.up = Input::GetMouseButtonUp(0);
    }
    return s;
}

Vector2 PointerPosition() {
    return Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
}

} // namespace

EventSystem& EventSystem::current() {
    return UiSystem::Current().events();
}

bool EventSystem::IsPointerOverUI() {
    return IsPointerOverUI(PointerPosition());
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
    return UiSystem::Raycast(screenPoint) != nullptr;
}

GameObject* EventSystem::pressedObject() const {
    return _active && _press ? _press->gameObject() : nullptr;
}
GameObject* EventSystem::dragObject() const {
    return _dragging && _drag ? _drag->gameObject() : nullptr;
}

PointerHandler* EventSystem::Pressed() const {
    Component* c = _press.Get();
    return c != nullptr && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

DragHandler* EventSystem::Dragged() const {
    Component* c = _drag.Get();
    return c != nullptr && c->isActiveAndEnabled() ? dynamic_cast<DragHandler*>(c) : nullptr;
}

void EventSystem::Process() {
    Scroll();
    PointerSample s = Sample();
    // If finger 3 pressed and lifts while finger 5 stays down, the sample now shows 5. The old
    // press ends as canceled at its last known position, and finger 5 does nothing until it begins
    // a touch of its own.
    if (_active && s.finger != _finger) {
        // The pressing finger is gone and another one is first now: that one did not press here.
        Release(_data.position, true);
        if (!s.down) return;
    }
    if (s.down) {
        // A new press with the last one still open closes that one first, without a click, so its
        // widget is not left held.
        if (_active) Release(_data.position, true);
        Press(s.position);
        _finger = s.finger;
    } else if (_active && s.held) {
        Move(s.position);
    }
    if (_active && (s.up || s.canceled)) {
        // The last step counts as a move before the release: a quick flick that crosses the
        // threshold in this frame becomes a drag, and may cancel the click.
        if (s.up) Move(s.position);
        Release(s.position, s.canceled);
    }
}

// The wheel goes to the first scroll handler on the widget under the mouse or above it, whether
// or not a button is held.
void EventSystem::Scroll() {
    const Vector2 notches = Input::mouseScrollDelta();
    if (notches.x == 0 && notches.y == 0) return;
    const Vector2 at = Input::mousePosition();
    Graphic* hit = UiSystem::Raycast(at);
    // No graphic under the mouse and no handler above it both come out as null here.
    auto* handler =
        dynamic_cast<ScrollHandler*>(FindUp<ScrollHandler>(hit != nullptr ? hit->gameObject() : nullptr));
    if (handler == nullptr) return;
    PointerEventData data;
    data.position = data.pressPosition = at;
    data.scrollDelta = notches;
    handler->OnScroll(data);
}

void EventSystem::Press(Vector2 position) {
    _active = true;
    _dragging = false;
    _pressCanceled = false;
    _data = {};
    _data.position = _data.pressPosition = position;
    Graphic* hit = UiSystem::Raycast(position);
    GameObject* from = hit != nullptr ? hit->gameObject() : nullptr;
    // Stored before asking AcceptsPointer, as Pressed reads _press. A widget that declines is
    // dropped, not passed over for one higher up.
    _press = FindUp<PointerHandler>(from);
    _drag = FindUp<DragHandler>(from);
    if (PointerHandler* h = Pressed(); h != nullptr && h->AcceptsPointer()) {
        h->OnPointerDown(_data);
    } else {
        _press.Reset();
    }
    if (DragHandler* d = Dragged(); d == nullptr || !d->AcceptsDrag()) _drag.Reset();
}

void EventSystem::Move(Vector2 position) {
    _data.delta = position - _data.position;
    _data.position = position;
    DragHandler* d = Dragged();
    if (!_dragging && d != nullptr) {
        float threshold = d->UsesDragThreshold() ? _dragThreshold : 0.0f;
        Vector2 moved = position - _data.pressPosition;
        // Squares are compared to save a root. With a threshold of 10, a move of (6, 8) gives 100
        // against 100 and is not yet a drag; with 0, the smallest move is.
        if (moved.SqrMagnitude() > threshold * threshold) {
            _dragging = true;
            _data.dragging = true;
            if (PointerHandler* h = Pressed(); h != nullptr && _press.Get() != _drag.Get()) {
                // A scroll took the pointer: the button under the finger lets go without a click.
                h->OnPointerUp(_data);
                _pressCanceled = true;
            }
            d->OnBeginDrag(_data);
        }
    }
    // Looked up again because the callbacks above may have disabled the widget. The frame that
    // begins a drag also sends its first OnDrag.
    if (_dragging && (d = Dragged()) != nullptr && (_data.delta.x != 0 || _data.delta.y != 0))
        d->OnDrag(_data);
}

void EventSystem::Release(Vector2 position, bool canceled) {
    _data.position = position;
    if (_dragging) {
        if (DragHandler* d = Dragged()) d->OnEndDrag(_data);
    }
    if (!_pressCanceled) {
        if (PointerHandler* h = Pressed()) {
            h->OnPointerUp(_data);
            if (!canceled) {
                Graphic* hit = UiSystem::Raycast(position);
                Component* under = FindUp<PointerHandler>(hit != nullptr ? hit->gameObject() : nullptr);
                // Asked after OnPointerUp, whose handler may have changed things: the same
                // component must still be found under the pointer and still accept it.
                if (under == _press.Get() && h->AcceptsPointer()) h->OnPointerClick(_data);
            }
        }
    }
    _active = false;
    _dragging = false;
    _press.Reset();
    _drag.Reset();
}

} // namespace Engine
