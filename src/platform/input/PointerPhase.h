#pragma once

namespace Engine {

// One frame of a pointer gesture. Pressed and Released each last exactly one frame; Canceled is
// a touch the system took away, which ends the gesture like a lift.
enum class PointerPhase { None, Pressed, Held, Released, Canceled };

} // namespace Engine
