#pragma once

#include "Canvas.h"
#include "Palette.h"

#include <functional>

namespace Varnet::Art {

// Path and shading helpers shared by every interface sprite.
class Shapes {
public:
    using PathFn = std::function<void(cairo_t*)>;

    static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
    static void Circle(cairo_t* cr, double cx, double cy, double r);
    static void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                     double roundness = 0.0);

    // A soft shadow of `path` under whatever is drawn next: offset (dx, dy), blurred.
    static void SoftShadow(Canvas& canvas, const PathFn& path, double dx, double dy, double blur,
                           double alpha);
    // Fills `path` with a top-to-bottom gradient between two colours.
    static void FillVertical(cairo_t* cr, const PathFn& path, double y0, double y1, const Rgb& top,
                             const Rgb& bottom, double alpha = 1.0);
    // A white sheen over the upper part of `path`, for the gentle gloss of buttons and gems.
    static void Sheen(cairo_t* cr, const PathFn& path, double y0, double y1, double alpha);
    static void Stroke(cairo_t* cr, const PathFn& path, const Rgb& colour, double width, double alpha = 1.0);
};

} // namespace Varnet::Art
