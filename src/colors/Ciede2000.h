#pragma once

#include <vector>

#include "platform/math/Color.h"

namespace Varnet::Colors {

// The CIEDE2000 colour difference (kL = kC = kH = 1), for judging whether two cells of a board can
// be told apart. Stateless; all arithmetic in double.
class Ciede2000 {
public:
    // CIELAB relative to the D65 white: L in [0, 100] for in-gamut colours.
    struct Lab {
        double L = 0.0;
        double A = 0.0;
        double B = 0.0;
    };

    // Reads the colour as gamma-encoded sRGB; alpha is ignored. White maps to (100, 0, 0).
    static Lab FromColor(const Engine::Color& color);
    // Symmetric; 0 for equal colours; about 1 is the smallest difference most people notice.
    static double DeltaE(const Lab& x, const Lab& y);
    // The smallest DeltaE over every pair of cells at different indices (equal colours in two cells
    // give 0). Infinity when there are fewer than two cells.
    static double SmallestDifference(const std::vector<Engine::Color>& cells);
};

} // namespace Varnet::Colors
