#pragma once

namespace Engine {

// Where a pointer gesture comes from. The game's rules differ between a fingertip and a mouse
// in a few places (a finger jitters, a touch can fling), so the pointer says which one it is.
enum class PointerDevice { None, Touch, Mouse };

} // namespace Engine
