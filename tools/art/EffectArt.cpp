/*
 * Draws the tutorial marks, the confetti and the soft light sprites in code, each on its own
 * transparent canvas. Each helper returns a finished canvas, and EffectArt::Draw hands it to the
 * AssetWriter with its path, settings and section. Apart from the hand and the confetti, the art
 * is pure white with only its opacity varying, so it can take on a colour later. The hand's
 * geometry and its pivot are tied together by plain numbers, so they have to be edited together.
 */
#include "EffectArt.h"

#include "Shapes.h"

#include <cmath>

namespace Varnet::Art {

namespace {

// Leaves the path on the context for the caller to fill or stroke. The parts overlap, so a fill
// needs the winding rule to merge them; even-odd would punch holes where two of them meet.
void HandPath(cairo_t* cr) {
    // A pointing hand, index finger up, built from overlapping rounded parts.
    cairo_new_path(cr);
    Shapes::RoundedRect(cr, 84, 22, 40, 128, 20);   // index finger
    Shapes::RoundedRect(cr, 58, 104, 120, 112, 40); // palm and folded fingers
    Shapes::RoundedRect(cr, 120, 92, 34, 64, 17);   // middle knuckle
    Shapes::RoundedRect(cr, 146, 104, 32, 58, 16);  // ring knuckle
    cairo_save(cr);
    cairo_translate(cr, 64, 150);
    cairo_rotate(cr, -0.65);
    Shapes::RoundedRect(cr, -20, -58, 38, 78, 19); // thumb
    // Restoring undoes the rotation but keeps the thumb in the path, since cairo's save and
    // restore leave the current path alone.
    cairo_restore(cr);
}

std::shared_ptr<Canvas> Hand() {
    auto c = std::make_shared<Canvas>(232, 264);
    cairo_t* cr = c->Cr();
    // Puts the fingertip at x = 84 + 20 + 4 = 108 and its top at y = 22 + 10 = 32. The shadow
    // callback repeats this shift and the pivot in Draw relies on it, so all three change
    // together.
    cairo_translate(cr, 4, 10);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Shapes::SoftShadow(
        *c,
        [](cairo_t* k) {
            cairo_translate(k, 4, 10);
            HandPath(k);
        },
        4, 8, 10, 0.25);
    // Outline first (wider stroke behind), then the white glove over it: one clean silhouette.
    HandPath(cr);
    Palette::Ink.Use(cr, 0.55);
    cairo_set_line_width(cr, 9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    HandPath(cr);
    Shapes::FillVertical(cr, HandPath, 20, 220, Palette::White, Palette::Paper.Mix(Palette::PaperShade, 0.5));
    // The finger creases.
    Shapes::Stroke(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 124, 118);
            cairo_line_to(k, 124, 150);
            cairo_move_to(k, 150, 122);
            cairo_line_to(k, 150, 156);
        },
        Palette::InkSoft, 4, 0.6);
    return c;
}

std::shared_ptr<Canvas> TapMark() {
    auto c = std::make_shared<Canvas>(192, 192);
    cairo_t* cr = c->Cr();
    Shapes::Stroke(
        cr, [](cairo_t* k) { Shapes::Circle(k, 96, 96, 80); }, Palette::White, 6, 0.45);
    Shapes::Stroke(
        cr, [](cairo_t* k) { Shapes::Circle(k, 96, 96, 54); }, Palette::White, 8, 0.8);
    cairo_pattern_t* g = cairo_pattern_create_radial(96, 96, 0, 96, 96, 40);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.1);
    Shapes::Circle(cr, 96, 96, 40);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c;
}

// White dot that fades in two steps: from alpha at the centre to 85% of it at the fraction core of
// the radius, then to nothing at the edge. For size 64, core 0.35 and alpha 0.9 that is 0.765 at
// 11.2 pixels and 0 at 32. Cairo pads gradients with the last stop, so the corners stay clear.
std::shared_ptr<Canvas> SoftDot(int size, double core, double alpha) {
    auto c = std::make_shared<Canvas>(size, size);
    const double m = size / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, m);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, core, 1, 1, 1, alpha * 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(c->Cr(), g);
    cairo_paint(c->Cr());
    cairo_pattern_destroy(g);
    return c;
}

std::shared_ptr<Canvas> BackdropLight() {
    // A soft light from above the screen: laid over the level's plain colour it lifts the top and
    // leaves the bottom in the tint, so the backdrop reads as a calm, lit surface. White only, so
    // every palette colour keeps its hue.
    auto c = std::make_shared<Canvas>(270, 480);
    // The centre sits 80 above the canvas and the radius is 560, so straight down the middle the
    // light reaches zero exactly at the bottom edge, 480. The middle stop falls at distance 308,
    // which is y = 228.
    cairo_pattern_t* g = cairo_pattern_create_radial(135, -80, 0, 135, -80, 560);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(c->Cr(), g);
    cairo_paint(c->Cr());
    cairo_pattern_destroy(g);
    return c;
}

std::shared_ptr<Canvas> Bokeh() {
    // A defocused light: flat body, a slightly brighter rim, soft edge.
    auto c = std::make_shared<Canvas>(128, 128);
    cairo_t* cr = c->Cr();
    Shapes::Circle(cr, 64, 64, 56);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
    Shapes::Stroke(
        cr, [](cairo_t* k) { Shapes::Circle(k, 64, 64, 53); }, Palette::White, 5, 0.35);
    // The body ends 8 pixels from the canvas edge, which leaves the blur room to spread without a
    // hard cut.
    c->Blur(3);
    return c;
}

// Four curves run from tip to tip with control points pulled in towards the centre at 48, 48,
// which makes the sides concave and the points thin.
std::shared_ptr<Canvas> Sparkle() {
    auto c = std::make_shared<Canvas>(96, 96);
    cairo_t* cr = c->Cr();
    cairo_move_to(cr, 48, 4);
    cairo_curve_to(cr, 52, 40, 56, 44, 92, 48);
    cairo_curve_to(cr, 56, 52, 52, 56, 48, 92);
    cairo_curve_to(cr, 44, 56, 40, 52, 4, 48);
    cairo_curve_to(cr, 40, 44, 44, 40, 48, 4);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return c;
}

// The kind picks both the shape and the tilt, 0.45 radians per step; values outside 0 to 4 give
// the rounded square. Closed shapes break out of the switch to share the gradient fill at the end.
std::shared_ptr<Canvas> Confetti(int kind, const Rgb& colour) {
    auto c = std::make_shared<Canvas>(64, 64);
    cairo_t* cr = c->Cr();
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, kind * 0.45);
    switch (kind) {
    case 0:
        Shapes::RoundedRect(cr, -20, -10, 40, 20, 4);
        break;
    case 1:
        Shapes::Circle(cr, 0, 0, 14);
        break;
    case 2:
        cairo_move_to(cr, 0, -18);
        cairo_line_to(cr, 17, 12);
        cairo_line_to(cr, -17, 12);
        cairo_close_path(cr);
        break;
    case 3:
        Shapes::Star(cr, 0, 2, 20, 9, 5, 0.2);
        break;
    case 4:
        // A curled ribbon.
        cairo_move_to(cr, -22, 4);
        cairo_curve_to(cr, -12, -14, -2, 18, 8, 0);
        cairo_curve_to(cr, 12, -8, 18, -6, 22, -2);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        colour.Use(cr);
        cairo_stroke(cr);
        // The ribbon is an open line that has already been stroked in flat colour, so it leaves
        // before the gradient fill meant for closed shapes.
        return c;
    default:
        Shapes::RoundedRect(cr, -14, -14, 28, 28, 6);
        break;
    }
    // Set up in the rotated space, so the light end turns with the piece instead of always facing
    // the top of the sprite.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -20, 0, 20);
    const Rgb light = colour.Mix(Palette::White, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 0, light.R, light.G, light.B);
    cairo_pattern_add_color_stop_rgb(g, 1, colour.R, colour.G, colour.B);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c;
}

} // namespace

void EffectArt::Draw(AssetWriter& out) {
    // The pivot lies 4 pixels below the top of the index finger, on its centre line, so the sprite
    // is positioned by its fingertip. The 232 and 264 repeat the canvas size in Hand.
    out.Save("Sprites/Tutorial/Hand", Hand(), SpriteSettings::PivotAt(108, 36, 232, 264, 100),
             "Sprites/Tutorial");
    out.Save("Sprites/Tutorial/Tap Mark", TapMark(), {}, "Sprites/Tutorial");
    out.Save("Sprites/Tutorial/Hand Trail", SoftDot(64, 0.35, 0.9), {}, "Sprites/Tutorial");
    out.Save("Sprites/Particles/Bokeh", Bokeh(), {}, "Sprites/Particles");
    out.Save("Sprites/Background", BackdropLight(), {}, "Sprites");
    out.Save("Sprites/Particles/Sparkle", Sparkle(), {}, "Sprites/Particles");
    out.Save("Sprites/Particles/Glow Dot", SoftDot(64, 0.1, 1.0), {}, "Sprites/Particles");
    const Rgb colours[] = {Palette::Coral,    Palette::Gold, Palette::Accent,
                           Palette::Lavender, Palette::Sky,  Palette::Mint};
    // Pairs shape i with colour i while file names count from 1: Confetti 1 is the coral rectangle
    // and Confetti 5 the sky ribbon. The bound has to match the length of the colour array.
    for (int i = 0; i < 6; ++i)
        out.Save("Sprites/Particles/Confetti " + std::to_string(i + 1), Confetti(i, colours[i]), {},
                 "Sprites/Particles");
}

} // namespace Varnet::Art
