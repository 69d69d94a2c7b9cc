/*
 * Measures how different colours look by taking them from gamma-encoded sRGB through linear light
 * and XYZ to CIELAB, then applying the CIEDE2000 formula to pairs of them. FromColor does the
 * conversion, DeltaE compares two converted colours, and SmallestDifference runs both over a whole
 * list to find its closest pair. Nothing is stored between calls.
 */
#include "colors/Ciede2000.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace Varnet::Colors {

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;
constexpr double RadToDeg = 180.0 / std::numbers::pi;

// Undoes the sRGB curve: 0.5 becomes about 0.214. Values near black, and negative ones, take the
// straight segment, so pow never gets a negative base.
double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB primaries to XYZ under D65.
constexpr double M[3][3] = {
    {0.4124564, 0.3575761, 0.1804375}, {0.2126729, 0.7151522, 0.0721750}, {0.0193339, 0.1191920, 0.9503041}};

// The white point is the image of sRGB white, so white lands exactly on L = 100, a = b = 0.
constexpr double WhiteX = M[0][0] + M[0][1] + M[0][2];
// This row adds up to 1.0000001, not 1, so dividing by the sum itself is what brings white to a
// ratio of 1.
constexpr double WhiteY = M[1][0] + M[1][1] + M[1][2];
constexpr double WhiteZ = M[2][0] + M[2][1] + M[2][2];

// Cube root with a straight line near zero, where the root would be too steep; both give 6/29 at
// the joint. At t = 0 the result is 4/29, which makes L = 116 * 4/29 - 16 = 0 for black.
double LabF(double t) {
    constexpr double Delta = 6.0 / 29.0;
    return t > Delta * Delta * Delta ? std::cbrt(t) : t / (3.0 * Delta * Delta) + 4.0 / 29.0;
}

double Pow7(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

// Hue angle in degrees in [0, 360); 0 for a colour without chroma.
double HueDegrees(double b, double aPrime) {
    // Also catches negative zeros, for which atan2 could answer 180 degrees.
    if (b == 0.0 && aPrime == 0.0) return 0.0;
    const double h = std::atan2(b, aPrime) * RadToDeg;
    return h < 0.0 ? h + 360.0 : h;
}

} // namespace

Ciede2000::Lab Ciede2000::FromColor(const Engine::Color& color) {
    const double r = ToLinear(color.r);
    const double g = ToLinear(color.g);
    const double b = ToLinear(color.b);
    const double fx = LabF((M[0][0] * r + M[0][1] * g + M[0][2] * b) / WhiteX);
    const double fy = LabF((M[1][0] * r + M[1][1] * g + M[1][2] * b) / WhiteY);
    const double fz = LabF((M[2][0] * r + M[2][1] * g + M[2][2] * b) / WhiteZ);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Ciede2000::DeltaE(const Lab& x, const Lab& y) {
    constexpr double Pow25To7 = 6103515625.0;

    const double c1 = std::hypot(x.A, x.B);
    const double c2 = std::hypot(y.A, y.B);
    const double cMean7 = Pow7((c1 + c2) * 0.5);
    // Stretches the a axis for colours near grey: g is 0.5 at zero chroma, about 0.15 at a mean
    // chroma of 25, and nears 0 for vivid colours. Both colours share one g, taken from their
    // mean.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + Pow25To7)));

    const double a1 = (1.0 + g) * x.A;
    const double a2 = (1.0 + g) * y.A;
    const double cp1 = std::hypot(a1, x.B);
    const double cp2 = std::hypot(a2, y.B);
    const double hp1 = HueDegrees(x.B, a1);
    const double hp2 = HueDegrees(y.B, a2);
    const bool noHue = cp1 * cp2 == 0.0;

    const double dL = y.L - x.L;
    const double dC = cp2 - cp1;
    double dh = 0.0;
    if (!noHue) {
        dh = hp2 - hp1;
        // Takes the short way round the circle: from 350 to 10 degrees the raw -340 becomes 20.
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(dh * 0.5 * DegToRad);

    const double lMean = (x.L + y.L) * 0.5;
    const double cpMean = (cp1 + cp2) * 0.5;
    // If either colour has no hue its angle is 0, so the plain sum is already the other one's hue
    // and must not be halved.
    double hMean = hp1 + hp2;
    if (!noHue) {
        // Averages across the 0/360 seam: 340 and 10 add up to 350 and give 355, not 175; 350 and
        // 30 add up to 380 and give 10.
        if (std::fabs(hp1 - hp2) <= 180.0)
            hMean *= 0.5;
        else if (hMean < 360.0)
            hMean = (hMean + 360.0) * 0.5;
        else
            hMean = (hMean - 360.0) * 0.5;
    }

    const double t =
        1.0 - 0.17 * std::cos((hMean - 30.0) * DegToRad) + 0.24 * std::cos(2.0 * hMean * DegToRad) +
        0.32 * std::cos((3.0 * hMean + 6.0) * DegToRad) - 0.20 * std::cos((4.0 * hMean - 63.0) * DegToRad);
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = Pow7(cpMean);
    const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + Pow25To7));
    const double lShift = (lMean - 50.0) * (lMean - 50.0);
    // The lightness weight is 1 at a mean of 50 and rises to about 1.75 at 0 or 100, so equal
    // steps count for less near black and white.
    const double sl = 1.0 + 0.015 * lShift / std::sqrt(20.0 + lShift);
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    // Couples chroma and hue differences, most strongly around hue 275, where dTheta peaks at 30.
    // Its size stays below 2, so the cross term cannot outweigh the two squares under the final
    // root.
    const double rt = -std::sin(2.0 * dTheta * DegToRad) * rc;

    const double termL = dL / sl;
    const double termC = dC / sc;
    const double termH = dH / sh;
    return std::sqrt(termL * termL + termC * termC + termH * termH + rt * termC * termH);
}

double Ciede2000::SmallestDifference(const std::vector<Engine::Color>& cells) {
    // Each colour is converted once up front, since the loops below compare every pair: 12 cells
    // make 66 comparisons.
    std::vector<Lab> labs;
    labs.reserve(cells.size());
    for (const Engine::Color& c : cells)
        labs.push_back(FromColor(c));

    double smallest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < labs.size(); ++i) {
        for (std::size_t j = i + 1; j < labs.size(); ++j)
            smallest = std::min(smallest, DeltaE(labs[i], labs[j]));
    }
    return smallest;
}

} // namespace Varnet::Colors
