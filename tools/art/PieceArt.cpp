/*
 * Draws the piece images as cairo paths and tracks where the cell centre falls in each. Body and
 * Outline go through Draw, which sizes the canvas and has CellPath walk the four sides, with
 * TabCurve adding tabs and notches. Shadow and Key start from such a drawing, then turn, pad or
 * crop it and move the centre along with the pixels. The centre becomes the sprite's pivot, so any
 * change to a canvas size or offset must be matched there.
 */
#include "PieceArt.h"

#include <cmath>
#include <numbers>

namespace Varnet::Art {

namespace {

using Kind = PieceLayout::SideKind;
constexpr double C = PieceLayout::Cell;
constexpr double Room = PieceLayout::TabRoom;
// The notch is the tab grown by this much, so a seated tab leaves a hairline cut.
constexpr double NotchGap = 1.25;
constexpr double OutlineWidth = 5.0;

// Local axes of one edge, which let a single tab description serve all four sides.
struct Frame {
    double mx, my; // edge midpoint
    double tx, ty; // along the edge, walking clockwise on screen
    double nx, ny; // out of the cell
};

Frame SideFrame(Side side, double x0, double y0) {
    switch (side) {
    case Side::Up:
        return {x0 + C / 2, y0, 1, 0, 0, -1};
    case Side::Right:
        return {x0 + C, y0 + C / 2, 0, 1, 1, 0};
    case Side::Down:
        return {x0 + C / 2, y0 + C, -1, 0, 0, 1};
    case Side::Left:
        return {x0, y0 + C / 2, 0, -1, -1, 0};
    }
    return {};
}

} // namespace

PieceArt::Image PieceArt::Image::Rotated(int quarterTurns) const {
    // The remainder keeps its sign in C++, so adding 4 brings negative turns into 0 to 3: -1
    // becomes 3.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    Image out{Pixels->Rotated(turns), CentreX, CentreY};
    // The centre is turned one step at a time, since each step needs the width left by the one
    // before. A 160 x 64 bottom key with its centre at (80, -128) becomes 64 x 160 with its centre
    // at (-128, 80).
    double x = CentreX, y = CentreY, w = Pixels->Width(), h = Pixels->Height();
    for (int i = 0; i < turns; ++i) {
        // A quarter turn counter-clockwise takes (x, y) to (y, w - x) and swaps the sides.
        const double nx = y, ny = w - x;
        x = nx;
        y = ny;
        std::swap(w, h);
    }
    out.CentreX = x;
    out.CentreY = y;
    return out;
}

PieceArt::Image PieceArt::Image::Mirrored() const {
    return {Pixels->Mirrored(), Pixels->Width() - CentreX, CentreY};
}

// The centre may lie outside the image, as it does for keys, so the pivot is not limited to the
// image's own area.
SpriteSettings PieceArt::Image::Settings() const {
    return SpriteSettings::PivotAt(CentreX, CentreY, Pixels->Width(), Pixels->Height(), C);
}

// Only a reference is kept, so the TabShape must outlive this object.
PieceArt::PieceArt(const TabShape& shape) : _shape(shape) {}

void PieceArt::TabCurve(cairo_t* cr, Side side, double x0, double y0, bool inwards, bool moveFirst) const {
    const Frame f = SideFrame(side, x0, y0);
    const double s = inwards ? -1.0 : 1.0;
    // u runs along the edge from its midpoint and v out of the cell, both in cells. On an upper
    // edge at y0 = 64, a point with v = 0.2 lands at y = 12.8 for a tab and, with s = -1, at 115.2
    // for a notch.
    auto map = [&](TabShape::Point p, double& x, double& y) {
        x = f.mx + p.u * C * f.tx + s * p.v * C * f.nx;
        y = f.my + p.u * C * f.ty + s * p.v * C * f.ny;
    };
    double x, y;
    map(_shape.Start, x, y);
    // A line joins the curve to the outline being walked; a move starts an open curve of its own,
    // which is what cutting a notch needs.
    if (moveFirst)
        cairo_move_to(cr, x, y);
    else
        cairo_line_to(cr, x, y);
    for (const TabShape::Cubic& c : _shape.Curve()) {
        double x1, y1, x2, y2, x3, y3;
        map(c.c1, x1, y1);
        map(c.c2, x2, y2);
        map(c.end, x3, y3);
        cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
    }
}

void PieceArt::CellPath(cairo_t* cr, double x0, double y0, const std::array<Kind, 4>& sides) const {
    const double r = _shape.CornerRadius * C;
    const double pi = std::numbers::pi;
    // The walk is clockwise, Up, Right, Down, Left, which is not the enum's order, so the kind is
    // looked up by the side's value. Each call ends where the next corner arc begins.
    auto side = [&](Side which, double ex, double ey) {
        const Kind kind = sides[static_cast<std::size_t>(which)];
        if (kind != Kind::Straight) TabCurve(cr, which, x0, y0, kind == Kind::Notch, false);
        cairo_line_to(cr, ex, ey);
    };
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + r, y0);
    side(Side::Up, x0 + C - r, y0);
    cairo_arc(cr, x0 + C - r, y0 + r, r, -pi / 2, 0);
    side(Side::Right, x0 + C, y0 + C - r);
    cairo_arc(cr, x0 + C - r, y0 + C - r, r, 0, pi / 2);
    side(Side::Down, x0 + r, y0 + C);
    cairo_arc(cr, x0 + r, y0 + C - r, r, pi / 2, pi);
    side(Side::Left, x0, y0 + r);
    cairo_arc(cr, x0 + r, y0 + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

PieceArt::Image PieceArt::Draw(const std::array<Kind, 4>& sides, bool outline) const {
    auto has = [&](Side s) { return sides[static_cast<std::size_t>(s)] == Kind::Tab ? Room : 0.0; };
    const double margin = outline ? PieceLayout::OutlineMargin : 0.0;
    // Only tabs need room outside the cell. Body 2 has tabs left and right, so it is 384 x 256
    // with its centre at (192, 128); its outline adds 6 on every side, giving 396 x 268 and (198,
    // 134).
    const double x0 = has(Side::Left) + margin, y0 = has(Side::Up) + margin;
    const int width = static_cast<int>(C + has(Side::Left) + has(Side::Right) + 2 * margin);
    const int height = static_cast<int>(C + has(Side::Up) + has(Side::Down) + 2 * margin);
    auto canvas = std::make_shared<Canvas>(width, height);
    cairo_t* cr = canvas->Cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    CellPath(cr, x0, y0, sides);
    if (outline) {
        cairo_set_line_width(cr, OutlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
        // Clearing a stroke of twice the gap along the notch edge removes 1.25 pixels of the body;
        // the stroke's other half falls in the empty notch. The operator must go back to OVER
        // afterwards, or later drawing on this context would erase too.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(cr, 2 * NotchGap);
        for (int s = 0; s < 4; ++s) {
            if (sides[static_cast<std::size_t>(s)] != Kind::Notch) continue;
            TabCurve(cr, static_cast<Side>(s), x0, y0, true, true);
            cairo_stroke(cr);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // A soft bevel, the same all round so a turned piece is lit like its neighbours.
        canvas->ShadeRim(9.0, 0.11);
    }
    return {canvas, x0 + C / 2, y0 + C / 2};
}

PieceArt::Image PieceArt::Body(int body) const {
    return Draw(PieceLayout::Body(body), false);
}

PieceArt::Image PieceArt::Outline(int body) const {
    return Draw(PieceLayout::Body(body), true);
}

PieceArt::Image PieceArt::Shadow(int body, int number) const {
    const Image turned = Body(body).Rotated(PieceLayout::ShadowQuarterTurns(number));
    const int m = PieceLayout::ShadowMargin;
    auto canvas = std::make_shared<Canvas>(turned.Pixels->Width() + 2 * m, turned.Pixels->Height() + 2 * m);
    // The body is painted 6 pixels lower than the margin alone would put it, while the centre
    // returned below ignores that drop. Since the drop comes after the turn, the shadow falls down
    // the screen whichever way the piece is turned.
    canvas->Paint(*turned.Pixels, m, m + PieceLayout::ShadowDrop);
    canvas->Silhouette(0.12, 0.13, 0.2, 0.34);
    canvas->Blur(9.0);
    return {canvas, turned.CentreX + m, turned.CentreY + m};
}

PieceArt::Image PieceArt::Key(Side side) const {
    // Cut from a cell that has only this tab, so the key matches the body's own tab pixel for
    // pixel, bevel included, and covers it exactly.
    const Image reference = Draw({Kind::Straight, Kind::Straight, Kind::Straight, Kind::Tab}, false);
    const int w = PieceLayout::KeyWidth;
    // The crop starts at (48, 256), just under the cell, so the cell centre (128, 128) becomes
    // (80, -128) here, above the image.
    Image bottom{reference.Pixels->Cropped(static_cast<int>(C / 2) - w / 2, static_cast<int>(C), w,
                                           PieceLayout::TabRoom),
                 w / 2.0, -C / 2};
    return bottom.Rotated(PieceLayout::RotationBetween(Side::Down, side) / 90);
}

} // namespace Varnet::Art
