#include "colors/ColorConversions.h"

#include <algorithm>

namespace Varnet::Colors {

ColorConversions::HSL ColorConversions::ColortoHSL(const Engine::Color& color) {
    HSL hsl;
    float unusedS = 0.0f, unusedV = 0.0f;
    // The hue is shared with HSV, so both modes agree on which colours have no hue.
    Engine::Color::RGBToHSV(color, hsl.h, unusedS, unusedV);

    const float min = std::min({color.r, color.g, color.b});
    const float max = std::max({color.r, color.g, color.b});
    hsl.l = (min + max) * 0.5f;
    if (max == min) {
        hsl.s = 0.0f;
    } else if (hsl.l < 0.5f) {
        hsl.s = (max - min) / (min + max);
    } else {
        hsl.s = (max - min) / (2.0f - max - min);
    }
    return hsl;
}

Engine::Color ColorConversions::HSLtoColor(const HSL& hsl) {
    if (hsl.s == 0.0f) return {hsl.l, hsl.l, hsl.l, 1.0f};

    const float m2 = hsl.l < 0.5f ? hsl.l * (1.0f + hsl.s) : (hsl.l + hsl.s) - hsl.s * hsl.l;
    const float m1 = 2.0f * hsl.l - m2;
    constexpr float Third = 0.33333334f;
    return {HUEtoRGB(m1, m2, hsl.h + Third), HUEtoRGB(m1, m2, hsl.h), HUEtoRGB(m1, m2, hsl.h - Third), 1.0f};
}

float ColorConversions::HUEtoRGB(float m1, float m2, float x) {
    if (x < 0.0f) x += 1.0f;
    if (x > 1.0f) x -= 1.0f;
    // Only this first boundary is decided in double; a float product can round up onto 1.
    if (6.0 * static_cast<double>(x) < 1.0) return (m2 - m1) * 6.0f * x + m1;
    if (2.0f * x < 1.0f) return m2;
    if (3.0f * x < 2.0f) return (m2 - m1) * (0.6666667f - x) * 6.0f + m1;
    return m1;
}

} // namespace Varnet::Colors
