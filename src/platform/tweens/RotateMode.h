#pragma once

namespace Engine {

// Fast turns the shorter way to the end angle (at most 180 degrees, as a rotation between two
// orientations would); Beyond360 turns by exactly end − start degrees, full turns included.
enum class RotateMode { Fast, Beyond360 };

} // namespace Engine
