#pragma once

#include <vector>

#include "platform/math/Color.h"

namespace Varnet::Colors {

// Fills a line by blending in the OKLab perceptual space, so equal steps look equally far apart.
// Colours are read as gamma-encoded sRGB. Stateless.
class OKLab {
public:
    // Lightness L in [0, 1] for in-gamut colours; A (green-red) and B (blue-yellow) around 0.
    struct Lab {
        double L = 0.0;
        double A = 0.0;
        double B = 0.0;
    };

    // Fills the inner elements in place between the two painted ends; inner alpha becomes 1.
    static void PaintArray(std::vector<Engine::Color>& line);
    // Alpha of the result is 1; t is clamped to [0, 1].
    static Engine::Color Lerp(const Engine::Color& a, const Engine::Color& b, float t);

    // Alpha is ignored.
    static Lab FromColor(const Engine::Color& color);
    // Out-of-gamut results are clamped channel by channel to [0, 1]; alpha is 1.
    static Engine::Color ToColor(const Lab& lab);
};

} // namespace Varnet::Colors
