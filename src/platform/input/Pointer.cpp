/*
 * Merges the first touch and the left mouse button into one gesture that goes from Pressed through
 * Held to Released or Canceled. BeginFrame moves the shared state on, and the getters only read
 * it, so it has to run after Input has fixed its state for the frame. Once a gesture starts, its
 * device and, for touch, its finger own it to the end, and other presses are ignored.
 */
#include "platform/input/Pointer.h"

#include "platform/input/Input.h"

namespace Engine {

namespace {
struct PointerState {
    PointerPhase phase = PointerPhase::None;
    PointerDevice device = PointerDevice::None;
    int finger = 0; // the touch that owns a touch gesture
    Vector2 position;
    Vector2 delta;
    bool moved = false;
};

PointerState& S() {
    static PointerState state;
    return state;
}

// The owning finger this frame, or none once it is gone.
bool FindFinger(int fingerId, Touch& out) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId == fingerId) {
            out = t;
            return true;
        }
    }
    return false;
}

void FollowTouch(PointerState& s) {
    Touch t;
    if (!FindFinger(s.finger, t)) {
        // A finger that vanished without an end was taken away.
        s.phase = PointerPhase::Canceled;
        return;
    }
    s.position = t.position;
    s.delta = t.deltaPosition;
    s.moved = t.phase == TouchPhase::Moved;
    if (t.phase == TouchPhase::Ended)
        s.phase = PointerPhase::Released;
    else if (t.phase == TouchPhase::Canceled)
        s.phase = PointerPhase::Canceled;
    else
        s.phase = PointerPhase::Held;
}

void FollowMouse(PointerState& s) {
    s.position = Input::mousePosition();
    s.delta = Input::mouseDelta();
    s.moved = s.delta != Vector2{0.0f, 0.0f};
    s.phase = Input::GetMouseButton(0) ? PointerPhase::Held : PointerPhase::Released;
}
} // namespace

PointerPhase Pointer::phase() {
    return S().phase;
}
PointerDevice Pointer::device() {
    return S().device;
}
Vector2 Pointer::position() {
    return S().position;
}
Vector2 Pointer::delta() {
    return S().delta;
}
bool Pointer::moved() {
    return S().moved;
}

void Pointer::BeginFrame() {
    PointerState& s = S();
    // An end phase lasts one frame. It is cleared before the checks below, so a fresh press can
    // start the next gesture in this same call.
    if (s.phase == PointerPhase::Released || s.phase == PointerPhase::Canceled) {
        s.phase = PointerPhase::None;
        s.device = PointerDevice::None;
    }
    s.moved = false;
    s.delta = {};
    if (s.device == PointerDevice::Touch) {
        FollowTouch(s);
        return;
    }
    if (s.device == PointerDevice::Mouse) {
        FollowMouse(s);
        return;
    }
    // Only a fresh press starts a gesture: a finger or button still down from one that ended
    // (a second finger left behind) drives nothing.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        const Touch t = Input::GetTouch(0);
        s.device = PointerDevice::Touch;
        s.finger = t.fingerId;
        s.phase = PointerPhase::Pressed;
        s.position = t.position;
        s.delta = t.deltaPosition;
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        s.device = PointerDevice::Mouse;
        s.phase = PointerPhase::Pressed;
        s.position = Input::mousePosition();
        s.delta = Input::mouseDelta();
        s.moved = s.delta != Vector2{0.0f, 0.0f};
        return;
    }
    // Without a gesture the position still follows the mouse, but phase stays None and moved stays
    // false.
    s.position = Input::mousePosition();
    s.delta = Input::mouseDelta();
}

void Pointer::Reset() {
    S() = PointerState{};
}

} // namespace Engine
