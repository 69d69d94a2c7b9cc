#pragma once

#include <array>
#include <string>

namespace Varnet::Art {

// What the engine's sprite loader reads from "<name>.sprite.json" beside "<name>.png": the pivot
// as a fraction of the image from its bottom-left corner, pixels per world unit and the
// nine-slice borders in pixels (left, bottom, right, top). Defaults need no file.
struct SpriteSettings {
    double PivotX = 0.5;
    double PivotY = 0.5;
    double PixelsPerUnit = 100.0;
    std::array<double, 4> Border{0.0, 0.0, 0.0, 0.0};

    bool IsDefault() const;
    std::string ToJson() const;

    // The pivot on the point (x, y), in pixels from the top-left corner, of a width × height image.
    static SpriteSettings PivotAt(double x, double y, int width, int height, double pixelsPerUnit);
    static SpriteSettings NineSlice(double left, double bottom, double right, double top,
                                    double pixelsPerUnit = 100.0);
};

} // namespace Varnet::Art
