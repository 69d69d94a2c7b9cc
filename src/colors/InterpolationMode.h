#pragma once

namespace Varnet::Gameplay {

// The colour space in which a board's gradient blends between its corner colours. The values are
// stored in scenes, so they never change; new modes go after the last one.
enum class InterpolationMode { RGB = 0, HSL = 1, HSV = 2, OKLab = 3 };

} // namespace Varnet::Gameplay
