#pragma once

#include "platform/input/PointerDevice.h"
#include "platform/input/PointerPhase.h"
#include "platform/math/Vector2.h"

namespace Engine {

// The one pointer the game reads: touch finger 0 (the first touch) and the left mouse button
// merged into a single gesture. A gesture belongs to the device that pressed, and stays with it
// until it lifts; a press of the other device meanwhile is ignored. When both press in the same
// frame (a phone's touch also drives the mouse) the touch wins, so the touch rules apply.
//
// Fixed at step 2 of each frame together with Input, so every component of a frame sees the
// same gesture. Between gestures the phase is None and the position follows the mouse.
class Pointer {
public:
    static PointerPhase phase();
    // The device of the gesture under way (or that ended this frame); None between gestures.
    static PointerDevice device();
    static bool IsTouch() { return device() == PointerDevice::Touch; }
    // Screen pixels, origin bottom-left.
    static Vector2 position();
    // Movement since the last frame in pixels: the touch's delta, or the mouse's.
    static Vector2 delta();
    // The gesture moved this frame (a touch in its Moved phase; a mouse that moved).
    static bool moved();

    static bool WentDown() { return phase() == PointerPhase::Pressed; }
    // Down this frame: pressed now or held from before.
    static bool IsDown() { return phase() == PointerPhase::Pressed || phase() == PointerPhase::Held; }
    // Lifted or canceled this frame.
    static bool WentUp() { return phase() == PointerPhase::Released || phase() == PointerPhase::Canceled; }

    // Called by Input::BeginFrame once the frame's touches and buttons are known.
    static void BeginFrame();
    static void Reset();
};

} // namespace Engine
