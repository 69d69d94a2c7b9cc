/*
 * Holds the icon set as small drawing functions and offers them by name. Each function draws in
 * white on a grid of 128 units and leaves scaling to the context it is given. All pairs the
 * functions with their names, and DrawAt looks a name up there, renders the glyph on a canvas of
 * its own and uses that as a mask for the wanted colour. Chevron and Speaker are shared parts that
 * other glyphs build on. A new icon needs a function here and a row in the table.
 */
#include "IconGlyphs.h"

#include "Canvas.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace Varnet::Art {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double W = 12.0; // stroke width on the 128 grid

// Resets width, caps, joins and colour, because these stay on the context from one stroke to the
// next. The width is in grid units: at 64 pixels a 12-unit line comes out 6 pixels wide.
void Pen(cairo_t* cr, double width = W) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 1, 1, 1);
}

void Close(cairo_t* cr) {
    Pen(cr);
    cairo_move_to(cr, 38, 38);
    cairo_line_to(cr, 90, 90);
    cairo_move_to(cr, 90, 38);
    cairo_line_to(cr, 38, 90);
    cairo_stroke(cr);
}

void Chevron(cairo_t* cr, bool left) {
    Pen(cr, 14);
    // Mirrors the shape around x = 64: left puts the point at 46 and the ends at 76, right puts
    // them at 82 and 52.
    const double s = left ? 1.0 : -1.0;
    cairo_move_to(cr, 64 + s * 12, 34);
    cairo_line_to(cr, 64 - s * 18, 64);
    cairo_line_to(cr, 64 + s * 12, 94);
    cairo_stroke(cr);
}

void Back(cairo_t* cr) {
    Pen(cr);
    cairo_move_to(cr, 58, 36);
    cairo_line_to(cr, 32, 64);
    cairo_line_to(cr, 58, 92);
    cairo_move_to(cr, 34, 64);
    cairo_line_to(cr, 96, 64);
    cairo_stroke(cr);
}

void ArrowLeft(cairo_t* cr) {
    Chevron(cr, true);
}
void ArrowRight(cairo_t* cr) {
    Chevron(cr, false);
}

void Play(cairo_t* cr) {
    Pen(cr, 10);
    cairo_move_to(cr, 48, 34);
    cairo_line_to(cr, 94, 64);
    cairo_line_to(cr, 48, 94);
    cairo_close_path(cr);
    // Keeps the path so the stroke can follow the same outline; a plain cairo_fill would clear it.
    // The round-joined stroke softens the corners and grows the shape by 5 units.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void Pause(cairo_t* cr) {
    Pen(cr, 16);
    cairo_move_to(cr, 48, 38);
    cairo_line_to(cr, 48, 90);
    cairo_move_to(cr, 80, 38);
    cairo_line_to(cr, 80, 90);
    cairo_stroke(cr);
}

void Retry(cairo_t* cr) {
    // Most of a circle walked clockwise, with the arrow head where it ends.
    Pen(cr);
    // Starts a little right of the top and sweeps 1.62 pi, about 292 degrees, leaving a gap of
    // about 68. Growing angles run clockwise on screen because y points down.
    const double from = -Pi / 2 + 0.35, to = from + Pi * 1.62, r = 31;
    cairo_arc(cr, 64, 66, r, from, to);
    cairo_stroke(cr);
    const double tipX = 64 + r * std::cos(to), tipY = 66 + r * std::sin(to);
    const double dx = -std::sin(to), dy = std::cos(to); // direction of travel
    // Unit vector across the direction of travel. The arrow head has its point 4 units beyond the
    // arc's end and its barbs 16 back and 14 to either side, so it follows if the sweep changes.
    const double nx = -dy, ny = dx;
    cairo_move_to(cr, tipX - dx * 16 + nx * 14, tipY - dy * 16 + ny * 14);
    cairo_line_to(cr, tipX + dx * 4, tipY + dy * 4);
    cairo_line_to(cr, tipX - dx * 16 - nx * 14, tipY - dy * 16 - ny * 14);
    cairo_stroke(cr);
}

void Home(cairo_t* cr) {
    Pen(cr);
    cairo_move_to(cr, 28, 62);
    cairo_line_to(cr, 64, 32);
    cairo_line_to(cr, 100, 62);
    cairo_move_to(cr, 40, 56);
    cairo_line_to(cr, 40, 96);
    cairo_line_to(cr, 88, 96);
    cairo_line_to(cr, 88, 56);
    // The door posts are 12 apart and the pen is 12 wide, so they meet and the door reads as one
    // solid bar.
    cairo_move_to(cr, 58, 96);
    cairo_line_to(cr, 58, 76);
    cairo_line_to(cr, 70, 76);
    cairo_line_to(cr, 70, 96);
    cairo_stroke(cr);
}

void Settings(cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 64, 64);
        cairo_rotate(cr, i * Pi / 4);
        Shapes::RoundedRect(cr, -9, -44, 18, 24, 5);
        // Each tooth is filled by itself, before the ring. In the ring's even-odd path, the part
        // of a tooth overlapping the disc would turn into a hole.
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Shapes::Circle(cr, 64, 64, 30);
    Shapes::Circle(cr, 64, 64, 12);
    // Even-odd makes the inner circle a hole through the hub. The teeth stop 20 units from the
    // centre, so they stay clear of its radius of 12. The rule is put back afterwards because it
    // stays on the context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Speaker(cairo_t* cr) {
    Pen(cr, 8);
    cairo_move_to(cr, 26, 52);
    cairo_line_to(cr, 42, 52);
    cairo_line_to(cr, 62, 34);
    cairo_line_to(cr, 62, 94);
    cairo_line_to(cr, 42, 76);
    cairo_line_to(cr, 26, 76);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void SoundOn(cairo_t* cr) {
    Speaker(cr);
    Pen(cr, 9);
    cairo_arc(cr, 66, 64, 16, -Pi / 4, Pi / 4);
    // Stroked before the next arc begins, since cairo_arc would otherwise join the two waves with
    // a straight line.
    cairo_stroke(cr);
    cairo_arc(cr, 66, 64, 32, -Pi / 4, Pi / 4);
    cairo_stroke(cr);
}

void SoundOff(cairo_t* cr) {
    Speaker(cr);
    Pen(cr, 9);
    cairo_move_to(cr, 78, 52);
    cairo_line_to(cr, 102, 76);
    cairo_move_to(cr, 102, 52);
    cairo_line_to(cr, 78, 76);
    cairo_stroke(cr);
}

void Themes(cairo_t* cr) {
    // Four tiles, one lifted: the piece themes.
    cairo_set_source_rgb(cr, 1, 1, 1);
    Shapes::RoundedRect(cr, 28, 28, 32, 32, 9);
    Shapes::RoundedRect(cr, 68, 28, 32, 32, 9);
    Shapes::RoundedRect(cr, 28, 68, 32, 32, 9);
    cairo_fill(cr);
    // Centred on the free fourth place, 68 to 100 on both axes; at 34 across it is slightly larger
    // than the 32-unit tiles.
    Shapes::Circle(cr, 84, 84, 17);
    cairo_fill(cr);
}

void Levels(cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Shapes::RoundedRect(cr, 28 + i * 26, 28 + j * 26, 20, 20, 6);
    cairo_fill(cr);
}

void Trophy(cairo_t* cr) {
    Pen(cr, 9);
    cairo_move_to(cr, 40, 30);
    cairo_line_to(cr, 88, 30);
    cairo_line_to(cr, 86, 58);
    cairo_curve_to(cr, 84, 74, 72, 80, 64, 80);
    cairo_curve_to(cr, 56, 80, 44, 74, 42, 58);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // The handles start a new path after the cup has been filled, so they are only stroked and
    // stay open loops.
    cairo_move_to(cr, 40, 38);
    cairo_curve_to(cr, 22, 38, 24, 60, 42, 60);
    cairo_move_to(cr, 88, 38);
    cairo_curve_to(cr, 106, 38, 104, 60, 86, 60);
    cairo_stroke(cr);
    cairo_move_to(cr, 64, 82);
    cairo_line_to(cr, 64, 94);
    cairo_move_to(cr, 46, 98);
    cairo_line_to(cr, 82, 98);
    cairo_stroke(cr);
}

void Share(cairo_t* cr) {
    Pen(cr, 9);
    cairo_move_to(cr, 44, 64);
    cairo_line_to(cr, 84, 40);
    cairo_move_to(cr, 44, 64);
    cairo_line_to(cr, 84, 88);
    cairo_stroke(cr);
    Shapes::Circle(cr, 42, 64, 14);
    Shapes::Circle(cr, 86, 38, 14);
    Shapes::Circle(cr, 86, 90, 14);
    cairo_fill(cr);
}

void Check(cairo_t* cr) {
    Pen(cr, 14);
    cairo_move_to(cr, 34, 66);
    cairo_line_to(cr, 56, 88);
    cairo_line_to(cr, 96, 42);
    cairo_stroke(cr);
}

void Relax(cairo_t* cr) {
    // A leaf.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 34, 96);
    cairo_curve_to(cr, 26, 56, 52, 30, 98, 28);
    cairo_curve_to(cr, 100, 72, 76, 100, 34, 96);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Cuts the leaf's vein out as transparency. CLEAR erases whatever is on the target, so this
    // glyph needs a surface of its own, which DrawAt provides. The operator is set back to OVER
    // because later drawing would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 40, 90);
    cairo_curve_to(cr, 54, 70, 70, 54, 86, 42);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Time(cairo_t* cr) {
    Pen(cr, 10);
    Shapes::Circle(cr, 64, 68, 34);
    cairo_stroke(cr);
    cairo_move_to(cr, 64, 50);
    cairo_line_to(cr, 64, 68);
    cairo_line_to(cr, 78, 78);
    cairo_move_to(cr, 56, 24);
    cairo_line_to(cr, 72, 24);
    cairo_stroke(cr);
}

void Moves(cairo_t* cr) {
    // Four arrows out of a centre: a piece being moved.
    Pen(cr, 9);
    cairo_move_to(cr, 64, 28);
    cairo_line_to(cr, 64, 100);
    cairo_move_to(cr, 28, 64);
    cairo_line_to(cr, 100, 64);
    cairo_stroke(cr);
    // Adds an arrow head with its tip at x, y, pointing along the unit direction dx, dy, with
    // barbs 12 back and 12 to each side. For 64, 26 pointing up they are at 76, 38 and 52, 38. It
    // only extends the path; one stroke draws all four.
    auto head = [&](double x, double y, double dx, double dy) {
        cairo_move_to(cr, x - dy * 12 - dx * 12, y + dx * 12 - dy * 12);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + dy * 12 - dx * 12, y - dx * 12 - dy * 12);
    };
    head(64, 26, 0, -1);
    head(64, 102, 0, 1);
    head(26, 64, -1, 0);
    head(102, 64, 1, 0);
    cairo_stroke(cr);
}

void Hint(cairo_t* cr) {
    // A light bulb.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_new_path(cr);
    cairo_arc(cr, 64, 54, 28, Pi * 0.8, Pi * 2.2);
    cairo_curve_to(cr, 86, 76, 78, 80, 76, 88);
    cairo_line_to(cr, 52, 88);
    // Ends where the arc began: 64 + 28 cos(0.8 pi) is about 41.3 and 54 + 28 sin(0.8 pi) about
    // 70.5. These are written out by hand, so a change to the arc has to be carried over here.
    cairo_curve_to(cr, 50, 80, 42, 76, 41.3, 70.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    Shapes::RoundedRect(cr, 52, 92, 24, 8, 4);
    Shapes::RoundedRect(cr, 55, 103, 18, 7, 3.5);
    cairo_fill(cr);
}

void Star(cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    Shapes::Star(cr, 64, 67, 44, 21, 5, 0.18);
    cairo_fill(cr);
}

void Plus(cairo_t* cr) {
    Pen(cr, 14);
    cairo_move_to(cr, 64, 34);
    cairo_line_to(cr, 64, 94);
    cairo_move_to(cr, 34, 64);
    cairo_line_to(cr, 94, 64);
    cairo_stroke(cr);
}

void Info(cairo_t* cr) {
    Pen(cr, 13);
    cairo_move_to(cr, 64, 58);
    cairo_line_to(cr, 64, 94);
    cairo_stroke(cr);
    Shapes::Circle(cr, 64, 36, 9);
    cairo_fill(cr);
}

} // namespace

const std::vector<IconGlyphs::Glyph>& IconGlyphs::All() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. Names are lookup keys and may differ from the function, as Leaderboard does for
    // Trophy.
    static const std::vector<Glyph> glyphs = {
        {"Close", Close},
        {"Back", Back},
        {"Play", Play},
        {"Pause", Pause},
        {"Retry", Retry},
        {"Home", Home},
        {"Settings", Settings},
        {"Sound On", SoundOn},
        {"Sound Off", SoundOff},
        {"Themes", Themes},
        {"Levels", Levels},
        {"Leaderboard", Trophy},
        {"Share", Share},
        {"Check", Check},
        {"Arrow Left", ArrowLeft},
        {"Arrow Right", ArrowRight},
        {"Relax", Relax},
        {"Time", Time},
        {"Moves", Moves},
        {"Hint", Hint},
        {"Star", Star},
        {"Plus", Plus},
        {"Info", Info},
    };
    return glyphs;
}

void IconGlyphs::DrawAt(cairo_t* cr, const std::string& name, double x, double y, double size,
                        const Rgb& colour) {
    for (const Glyph& g : All())
        if (g.Name == name) {
            // Rounds the canvas up so a fractional size is not cut off: 33.5 gives 34 pixels,
            // while the scale still uses 33.5. A name that matches no glyph reaches the end of the
            // loop and draws nothing, without an error.
            const int pixels = static_cast<int>(std::ceil(size));
            Canvas glyph(pixels, pixels);
            cairo_scale(glyph.Cr(), size / 128.0, size / 128.0);
            g.Draw(glyph.Cr());
            cairo_save(cr);
            colour.Use(cr);
            // Only the glyph's opacity is used here; the colour comes from the source set just
            // before. Save and restore give the caller its own source back.
            cairo_mask_surface(cr, glyph.Surface(), x, y);
            cairo_restore(cr);
            return;
        }
}

} // namespace Varnet::Art
