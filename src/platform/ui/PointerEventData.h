#pragma once

#include "platform/math/Vector2.h"

namespace Engine {

// One pointer event as the widgets see it, in screen pixels (origin bottom-left).
struct PointerEventData {
    Vector2 position;      // where the pointer is now
    Vector2 pressPosition; // where it went down
    Vector2 delta;         // movement since the last event
    Vector2 scrollDelta;   // the wheel's notches of this frame (y > 0: turned away, scroll up)
    bool dragging = false;
};

} // namespace Engine
