/*
 * Builds sprite settings from pixel positions and borders, compares them with the defaults and
 * formats them as JSON.
 */
#include "SpriteSettings.h"

#include <cstdio>

namespace Varnet::Art {

namespace {

// Six significant digits without trailing zeros: 100.0 gives 100.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

} // namespace

bool SpriteSettings::IsDefault() const {
    // Must repeat the header's initial values exactly; the comparison has no tolerance.
    return PivotX == 0.5 && PivotY == 0.5 && PixelsPerUnit == 100.0 && Border == std::array<double, 4>{};
}

std::string SpriteSettings::ToJson() const {
    std::string json = "{\"pivot\": [" + Number(PivotX) + ", " + Number(PivotY) +
                       "], \"pixelsPerUnit\": " + Number(PixelsPerUnit);
    if (Border != std::array<double, 4>{})
        json += ", \"border\": [" + Number(Border[0]) + ", " + Number(Border[1]) + ", " + Number(Border[2]) +
                ", " + Number(Border[3]) + "]";
    return json + "}\n";
}

SpriteSettings SpriteSettings::PivotAt(double x, double y, int width, int height, double pixelsPerUnit) {
    SpriteSettings s;
    s.PivotX = x / width;
    // Flips y, which is measured from the top here but from the bottom in the pivot: (32, 16) in a
    // 128 × 64 image gives (0.25, 0.75).
    s.PivotY = 1.0 - y / height;
    s.PixelsPerUnit = pixelsPerUnit;
    return s;
}

SpriteSettings SpriteSettings::NineSlice(double left, double bottom, double right, double top,
                                         double pixelsPerUnit) {
    SpriteSettings s;
    s.Border = {left, bottom, right, top};
    s.PixelsPerUnit = pixelsPerUnit;
    return s;
}

} // namespace Varnet::Art
