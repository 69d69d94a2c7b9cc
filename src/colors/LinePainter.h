#pragma once

#include <vector>

#include "platform/math/Color.h"

namespace Varnet::Colors {

// The rules every painter shares: a line is filled only between two painted ends, and only its
// inner elements change. Stateless.
class LinePainter {
public:
    using Interpolator = Engine::Color (*)(const Engine::Color& a, const Engine::Color& b, float t);

    // False when there is nothing to fill. An end that is still transparent black is logged, and the
    // line must then be left exactly as it is.
    static bool ShouldPaint(const std::vector<Engine::Color>& line);
    // Sets line[i] = interpolate(line.front(), line.back(), i / (n - 1)) for every inner i.
    static void Fill(std::vector<Engine::Color>& line, Interpolator interpolate);
};

} // namespace Varnet::Colors
