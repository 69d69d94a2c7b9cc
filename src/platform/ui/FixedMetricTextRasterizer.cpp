/*
 * Stands in for a font with arithmetic on the pixel size: widths come from counting characters,
 * and drawing fills one box for each visible character. Measure and Draw share CharWidth, so for
 * well-formed UTF-8 the boxes stay inside the measured width. The font name is ignored throughout.
 */
#include "platform/ui/FixedMetricTextRasterizer.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {

namespace {
float CharWidth(int pixelSize, bool bold) {
    return static_cast<float>(pixelSize) * FixedMetricTextRasterizer::Advance *
           (bold ? FixedMetricTextRasterizer::BoldFactor : 1.0f);
}

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

TextRasterizer::Metrics FixedMetricTextRasterizer::FontMetrics(const std::string&, int pixelSize, bool) {
    float s = static_cast<float>(pixelSize);
    // Size 20 gives 18, 6 and 24; the first two add up to the line height.
    return {s * AscentFactor, s * (LineFactor - AscentFactor), s * LineFactor};
}

float FixedMetricTextRasterizer::Measure(const std::string&, int pixelSize, bool bold,
                                         std::string_view utf8) {
    float n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) n += 1; // count lead bytes: code points
    // At size 20 a character is 10 wide, so "né", three bytes but two characters, measures 20.
    return n * CharWidth(pixelSize, bold);
}

void FixedMetricTextRasterizer::Draw(Texture& target, float x, float baseline, const std::string&,
                                     int pixelSize, bool bold, Color color, std::string_view utf8) {
    float w = CharWidth(pixelSize, bold);
    float top = baseline - static_cast<float>(pixelSize) * 0.7f;
    auto& px = target.pixels();
    std::size_t i = 0;
    int index = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits tell the length: 0xC3 shifted by 5 is 6, so two bytes. A stray
        // byte counts as one, which keeps the loop moving.
        std::size_t n = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 1;
        bool blank = n == 1 && std::isspace(lead);
        if (!blank) {
            // A tenth is left free on each side: at width 10 the first box covers 1 to 9 and the
            // second 11 to 19.
            int x0 = static_cast<int>(std::floor(x + w * (static_cast<float>(index) + 0.1f)));
            int x1 = static_cast<int>(std::ceil(x + w * (static_cast<float>(index) + 0.9f)));
            int y0 = static_cast<int>(std::floor(top)), y1 = static_cast<int>(std::ceil(baseline));
            // Clipped to the texture on all sides, so text hanging over an edge is cut and writes
            // no pixel outside.
            for (int y = std::max(y0, 0); y < std::min(y1, target.height()); ++y) {
                for (int xx = std::max(x0, 0); xx < std::min(x1, target.width()); ++xx) {
                    std::size_t o = (static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width()) +
                                     static_cast<std::size_t>(xx)) *
                                    4;
                    px[o] = Channel(color.r);
                    px[o + 1] = Channel(color.g);
                    px[o + 2] = Channel(color.b);
                    px[o + 3] = Channel(color.a);
                }
            }
        }
        i += n;
        // Blanks advance the index too and so leave a gap one character wide.
        ++index;
    }
}

} // namespace Engine
