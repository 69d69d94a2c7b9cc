/*
 * Blends two colours in HSV and fills a line with such blends, taking the hue from the rule in
 * HSL.
 */
#include "colors/HSV.h"

#include "colors/HSL.h"
#include "colors/LinePainter.h"
#include "platform/math/Mathf.h"

namespace Varnet::Colors {

void HSV::PaintArray(std::vector<Engine::Color>& line) {
    LinePainter::Fill(line, &HSV::Lerp);
}

Engine::Color HSV::Lerp(const Engine::Color& a, const Engine::Color& b, float t) {
    float ha = 0.0f, sa = 0.0f, va = 0.0f;
    float hb = 0.0f, sb = 0.0f, vb = 0.0f;
    Engine::Color::RGBToHSV(a, ha, sa, va);
    Engine::Color::RGBToHSV(b, hb, sb, vb);
    // The hue is not mixed from ha and hb here, because a black or grey end would pull the blend
    // towards a meaningless hue.
    return Engine::Color::HSVToRGB(InterpolateHue(a, b, t), Engine::Mathf::Lerp(sa, sb, t),
                                   Engine::Mathf::Lerp(va, vb, t));
}

// Both spaces share the HSV hue, so one rule serves both.
float HSV::InterpolateHue(const Engine::Color& a, const Engine::Color& b, float t) {
    return HSL::InterpolateHue(a, b, t);
}

} // namespace Varnet::Colors
