/*
 * Blends two colours in HSL and fills a line with such blends. Saturation and lightness are mixed
 * directly, while the hue goes through InterpolateHue, which copes with ends that have no hue.
 */
#include "colors/HSL.h"

#include "colors/ColorConversions.h"
#include "colors/LinePainter.h"
#include "platform/math/Mathf.h"

namespace Varnet::Colors {

void HSL::PaintArray(std::vector<Engine::Color>& line) {
    LinePainter::Fill(line, &HSL::Lerp);
}

Engine::Color HSL::Lerp(const Engine::Color& a, const Engine::Color& b, float t) {
    const ColorConversions::HSL from = ColorConversions::ColortoHSL(a);
    const ColorConversions::HSL to = ColorConversions::ColortoHSL(b);
    ColorConversions::HSL mixed;
    mixed.h = InterpolateHue(a, b, t);
    mixed.s = Engine::Mathf::Lerp(from.s, to.s, t);
    mixed.l = Engine::Mathf::Lerp(from.l, to.l, t);
    return ColorConversions::HSLtoColor(mixed);
}

float HSL::InterpolateHue(const Engine::Color& a, const Engine::Color& b, float t) {
    float ha = 0.0f, sa = 0.0f, va = 0.0f;
    float hb = 0.0f, sb = 0.0f, vb = 0.0f;
    Engine::Color::RGBToHSV(a, ha, sa, va);
    Engine::Color::RGBToHSV(b, hb, sb, vb);

    // Black first, then greys: the order decides which hue wins when both ends lack one.
    if (va == 0.0f) return hb;
    // A black or grey end has no hue of its own, so the other end's hue holds for the whole blend.
    if (vb == 0.0f) return ha;
    if (sa == 0.0f) return hb;
    if (sb == 0.0f) return ha;

    float angle = Engine::Mathf::LerpAngle(ha * 360.0f, hb * 360.0f, t);
    // Brings the blend back onto the circle, so 365 degrees becomes 5; exactly 360 stays and
    // returns 1.
    while (angle < 0.0f)
        angle += 360.0f;
    while (angle > 360.0f)
        angle -= 360.0f;
    return angle / 360.0f;
}

} // namespace Varnet::Colors
