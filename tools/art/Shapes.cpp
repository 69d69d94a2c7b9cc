/*
 * Builds cairo paths and paints them with shadows, gradients and gloss. The path functions add to
 * the current path without clearing it, so a caller can combine several before one fill. The
 * shading functions run the PathFn themselves, because cairo's fill, clip and stroke each use the
 * path up.
 */
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace Varnet::Art {

void Shapes::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    const double pi = std::numbers::pi;
    // Capping the radius at half the shorter side keeps the arcs from crossing: a 200 × 112 box
    // with r = 56 becomes a capsule, and a larger r gives the same shape.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo_arc would draw a line from the last point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void Shapes::Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void Shapes::Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                  double roundness) {
    const double pi = std::numbers::pi;
    const int n = points * 2;
    auto vertex = [&](int i, double& x, double& y) {
        // Vertices alternate between the two radii, starting at the top. With 5 points they are 36
        // degrees apart, and they run clockwise because y grows downwards.
        const double a = -pi / 2 + pi * i / points;
        const double r = i % 2 == 0 ? outer : inner;
        x = cx + r * std::cos(a);
        y = cy + r * std::sin(a);
    };
    cairo_new_sub_path(cr);
    if (roundness <= 0.0) {
        for (int i = 0; i < n; ++i) {
            double x, y;
            vertex(i, x, y);
            cairo_line_to(cr, x, y);
        }
    } else {
        // Each corner is cut back by `roundness` of its edges and bridged with a curve through
        // the corner, which keeps the star soft without losing its points.
        for (int i = 0; i < n; ++i) {
            double px, py, x, y, nx, ny;
            vertex((i + n - 1) % n, px, py);
            vertex(i, x, y);
            vertex((i + 1) % n, nx, ny);
            const double ax = x + (px - x) * roundness, ay = y + (py - y) * roundness;
            const double bx = x + (nx - x) * roundness, by = y + (ny - y) * roundness;
            if (i == 0)
                cairo_move_to(cr, ax, ay);
            else
                cairo_line_to(cr, ax, ay);
            // Both control points lie on the corner, so the curve gets three quarters of the way
            // from its chord to the corner. Keep `roundness` below 0.5, or the cuts from both ends
            // of an edge meet.
            cairo_curve_to(cr, x, y, x, y, bx, by);
        }
    }
    cairo_close_path(cr);
}

void Shapes::SoftShadow(Canvas& canvas, const PathFn& path, double dx, double dy, double blur, double alpha) {
    // The shadow gets a canvas of its own so that the blur leaves the existing drawing sharp.
    Canvas shadow(canvas.Width(), canvas.Height());
    cairo_t* cr = shadow.Cr();
    cairo_translate(cr, dx, dy);
    path(cr);
    Palette::Shadow.Use(cr, alpha);
    cairo_fill(cr);
    shadow.Blur(blur);
    canvas.Paint(shadow, 0, 0);
}

void Shapes::FillVertical(cairo_t* cr, const PathFn& path, double y0, double y1, const Rgb& top,
                          const Rgb& bottom, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.R, top.G, top.B, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.R, bottom.G, bottom.B, alpha);
    path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source holds its own reference, so the gradient can be released here.
    cairo_pattern_destroy(g);
}

void Shapes::Sheen(cairo_t* cr, const PathFn& path, double y0, double y1, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    // The restore at the end drops the clip, which would otherwise cut off later drawing.
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, -1e4, y0, 2e4, y1 - y0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
}

// The line straddles the path, width / 2 on each side. Width, join and cap stay set on the context
// afterwards.
void Shapes::Stroke(cairo_t* cr, const PathFn& path, const Rgb& colour, double width, double alpha) {
    path(cr);
    colour.Use(cr, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

} // namespace Varnet::Art
