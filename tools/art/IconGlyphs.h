#pragma once

#include "Palette.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace Varnet::Art {

// Simple white line glyphs on a 128-pixel grid, drawn with round caps so they sit well on the
// round buttons and tint to any colour.
class IconGlyphs {
public:
    struct Glyph {
        std::string Name;
        void (*Draw)(cairo_t* cr);
    };
    static const std::vector<Glyph>& All();
    // Draws glyph `name` (one of All()) in `colour`, scaled to `size` pixels with its top-left
    // at (x, y). Drawn apart first, so glyphs that cut themselves never cut what lies below.
    static void DrawAt(cairo_t* cr, const std::string& name, double x, double y, double size,
                       const Rgb& colour);
};

} // namespace Varnet::Art
