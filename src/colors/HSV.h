#pragma once

#include <vector>

#include "platform/math/Color.h"

namespace Varnet::Colors {

// Fills a line by blending hue, saturation and value; the hue takes the shorter way round.
// Stateless.
class HSV {
public:
    // Fills the inner elements in place between the two painted ends; inner alpha becomes 1.
    static void PaintArray(std::vector<Engine::Color>& line);
    // Alpha of the result is 1; t is clamped to [0, 1].
    static Engine::Color Lerp(const Engine::Color& a, const Engine::Color& b, float t);
    // The same hue rule as HSL::InterpolateHue.
    static float InterpolateHue(const Engine::Color& a, const Engine::Color& b, float t);
};

} // namespace Varnet::Colors
