/*
 * Converts colours between RGB and hue, saturation and value, and reads hex colour text. Hue is a
 * fraction of a full turn, cut into six sectors of 1/6 each, and both conversions share that
 * scale.
 */
#include "platform/math/Color.h"

#include <cmath>
#include <cstring>

namespace Engine {

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    // The dominant channel is blue only when strictly above both others, else green when g > r.
    if (c.b > c.g && c.b > c.r) {
        float mn = c.r < c.g ? c.r : c.g;
        v = c.b;
        float d = v - mn;
        if (v != 0.0f) {
            s = d / v;
            // Blue sits at 4 on the six-sector wheel, and the red-green difference shifts it by at
            // most one sector: (0.5, 0, 1) gives (4 + 0.5) / 6 = 0.75.
            h = d != 0.0f ? (4.0f + (c.r - c.g) / d) / 6.0f : 0.0f;
        } else {
            s = 0.0f;
            h = 0.0f;
        }
    } else if (c.g > c.r) {
        float mn = c.r < c.b ? c.r : c.b;
        v = c.g;
        float d = v - mn;
        if (v != 0.0f) {
            s = d / v;
            h = d != 0.0f ? (2.0f + (c.b - c.r) / d) / 6.0f : 0.0f;
        } else {
            s = 0.0f;
            h = 0.0f;
        }
    } else {
        float mn = c.g < c.b ? c.g : c.b;
        v = c.r;
        float d = v - mn;
        if (v != 0.0f) {
            s = d / v;
            h = d != 0.0f ? ((c.g - c.b) / d) / 6.0f : 0.0f;
        } else {
            s = 0.0f;
            h = 0.0f;
        }
    }
    // Only the red branch can go negative, when blue exceeds green: (1, 0, 0.5) gives -0.5 / 6,
    // wrapped to about 0.917.
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s == 0.0f) return {v, v, v, 1.0f};
    if (v == 0.0f) return {0.0f, 0.0f, 0.0f, 1.0f};
    float hh = h * 6.0f;
    float sector = std::floor(hh);
    float f = hh - sector;
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    // A C++ remainder keeps the dividend's sign, so negative sectors get 6 added: hue -0.25 gives
    // sector -2 and lands in case 4. Hue 1 gives sector 6, which wraps to case 0.
    switch (static_cast<int>(sector) % 6 < 0 ? static_cast<int>(sector) % 6 + 6
                                             : static_cast<int>(sector) % 6) {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

static int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

bool Color::TryParseHtml(const char* text, Color& out) {
    if (text == nullptr) return false;
    if (*text == '#') ++text;
    std::size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 1, so six-digit text gives an opaque colour.
    float ch[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only after each pair has parsed, so a failure leaves out untouched.
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

} // namespace Engine
