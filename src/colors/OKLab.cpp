/*
 * Converts between gamma-encoded sRGB and OKLab and blends colours there. FromColor goes through
 * linear light and cube roots to Lab, ToColor takes the same path backwards, and both PaintArray
 * and Lerp mix the Lab values in between.
 */
#include "colors/OKLab.h"

#include <algorithm>
#include <cmath>

#include "colors/LinePainter.h"
#include "platform/math/Mathf.h"

namespace Varnet::Colors {

namespace {

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToGamma(double c) {
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Undoes std::cbrt and, like it, keeps the sign, so negative values from out-of-gamut colours
// survive the way back.
double Cube(double x) {
    return x * x * x;
}

// A blend of two displayable colours can still fall outside sRGB, so the clamp comes last, on the
// encoded value.
float ToChannel(double c) {
    return static_cast<float>(std::clamp(ToGamma(c), 0.0, 1.0));
}

} // namespace

void OKLab::PaintArray(std::vector<Engine::Color>& line) {
    // The same as LinePainter::Fill with Lerp, but with the two ends converted once per line rather
    // than once per cell: the colour-vision remap paints hundreds of boards in one frame.
    if (!LinePainter::ShouldPaint(line)) return;
    const Lab from = FromColor(line.front());
    const Lab to = FromColor(line.back());
    const float step = 1.0f / static_cast<float>(line.size() - 1);
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        // Rounding in step * i cannot push the blend past an end; Lerp clamps in the same way, so
        // both give the same colours.
        const double k = Engine::Mathf::Clamp01(step * static_cast<float>(i));
        line[i] = ToColor(
            {from.L + (to.L - from.L) * k, from.A + (to.A - from.A) * k, from.B + (to.B - from.B) * k});
    }
}

Engine::Color OKLab::Lerp(const Engine::Color& a, const Engine::Color& b, float t) {
    const Lab from = FromColor(a);
    const Lab to = FromColor(b);
    const double k = Engine::Mathf::Clamp01(t);
    return ToColor(
        {from.L + (to.L - from.L) * k, from.A + (to.A - from.A) * k, from.B + (to.B - from.B) * k});
}

OKLab::Lab OKLab::FromColor(const Engine::Color& color) {
    const double r = ToLinear(color.r);
    const double g = ToLinear(color.g);
    const double b = ToLinear(color.b);

    // The weights of each row add up to about 1, so a grey gives three equal roots. In the rows
    // below, those roots then cancel to about 0 in A and B, and white comes out with L close to 1.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);

    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Engine::Color OKLab::ToColor(const Lab& lab) {
    // These rows invert the Lab rows of FromColor and must change together with them, as must the
    // two linear RGB matrices.
    const double l = Cube(lab.L + 0.3963377774 * lab.A + 0.2158037573 * lab.B);
    const double m = Cube(lab.L - 0.1055613458 * lab.A - 0.0638541728 * lab.B);
    const double s = Cube(lab.L - 0.0894841775 * lab.A - 1.2914855480 * lab.B);

    return {ToChannel(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
            ToChannel(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
            ToChannel(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s), 1.0f};
}

} // namespace Varnet::Colors
