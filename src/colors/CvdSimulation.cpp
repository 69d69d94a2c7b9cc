/*
 * Shows a colour as a player with the given deficiency would see it. Simulate decodes the channels
 * to linear light, since the matrices hold only there, mixes them with the matrix that MatrixOf
 * picks, and encodes the result again.
 */
#include "colors/CvdSimulation.h"

#include <algorithm>
#include <cmath>

namespace Varnet::Colors {

namespace {

// The two branches meet at the break: 0.04045 / 12.92 is about 0.00313, the point where ToGamma
// switches branch.
double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToGamma(double c) {
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Severity 1.0 of the published tables, as printed (six decimals).
constexpr CvdSimulation::Matrix Protan = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr CvdSimulation::Matrix Deutan = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr CvdSimulation::Matrix Tritan = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
constexpr CvdSimulation::Matrix Identity = {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};

} // namespace

const CvdSimulation::Matrix& CvdSimulation::MatrixOf(ColorVision vision) {
    switch (vision) {
    case ColorVision::Normal:
        break;
    case ColorVision::Protan:
        return Protan;
    case ColorVision::Deutan:
        return Deutan;
    case ColorVision::Tritan:
        return Tritan;
    }
    return Identity;
}

Engine::Color CvdSimulation::Simulate(const Engine::Color& color, ColorVision vision) {
    // Leaving early keeps the colour exact; the identity matrix would still put it through
    // rounding and the clamp.
    if (vision == ColorVision::Normal) return color;
    const Matrix& m = MatrixOf(vision);
    const double rgb[3] = {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
    float out[3] = {};
    for (int row = 0; row < 3; ++row) {
        const double v = m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2];
        // Saturated colours can leave the range: under Protan, pure blue gives a red of -0.204868,
        // which becomes 0.
        out[row] = static_cast<float>(ToGamma(std::clamp(v, 0.0, 1.0)));
    }
    return {out[0], out[1], out[2], color.a};
}

} // namespace Varnet::Colors
