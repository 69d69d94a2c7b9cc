#pragma once

#include <array>

#include "colors/ColorVision.h"
#include "platform/math/Color.h"

namespace Varnet::Colors {

// What a board looks like to a player with a colour-vision deficiency: the physiologically based
// model of Machado, Oliveira and Fernandes (2009) at full severity, one 3x3 matrix per deficiency
// applied to linear RGB. Stateless.
class CvdSimulation {
public:
    using Matrix = std::array<std::array<double, 3>, 3>;

    // The published matrix (rows times the column vector (R, G, B)); the identity for Normal.
    static const Matrix& MatrixOf(ColorVision vision);
    // Decodes sRGB, applies the matrix, clamps each channel to [0, 1] and encodes again; alpha
    // passes through. Normal returns the colour unchanged.
    static Engine::Color Simulate(const Engine::Color& color, ColorVision vision);
};

} // namespace Varnet::Colors
