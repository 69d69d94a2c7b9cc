#pragma once

namespace Engine {

// Which device the gestures of a script or of autoplay are sent as. Both is what a phone does
// (its first touch also drives the mouse); Touch and Mouse run one input path alone.
enum class InputMode { Both, Touch, Mouse };

} // namespace Engine
