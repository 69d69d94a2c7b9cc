/*
 * Paints each reward sprite on a canvas of its own and hands it to the AssetWriter under its asset
 * path. A helper lays down the soft shadow first, where it has one, then stacks its shapes from
 * back to front, so the order of the calls is the depth order. Shapes supplies paths and shading,
 * and outlines are kept as lambdas where one path is shadowed, filled and glossed in turn. The
 * helpers share no state.
 */
#include "RewardArt.h"

#include "IconGlyphs.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace Varnet::Art {

namespace {

constexpr double Pi = std::numbers::pi;

// The face sits 2 px higher than the rim star (centre 98 against 100) and its points are 12 px
// shorter, so a little more of the dark rim shows below than above.
std::shared_ptr<Canvas> StarFilled() {
    auto c = std::make_shared<Canvas>(192, 192);
    cairo_t* cr = c->Cr();
    auto star = [](cairo_t* k) { Shapes::Star(k, 96, 100, 82, 40, 5, 0.16); };
    Shapes::SoftShadow(*c, star, 0, 6, 10, 0.22);
    // Darker rim, lighter face: a soft, pressed-coin star.
    Shapes::FillVertical(cr, star, 18, 180, Palette::Gold, Palette::GoldDark);
    auto face = [](cairo_t* k) { Shapes::Star(k, 96, 98, 70, 34, 5, 0.16); };
    Shapes::FillVertical(cr, face, 28, 168, Palette::GoldLight, Palette::Gold);
    Shapes::Sheen(cr, face, 28, 100, 0.35);
    return c;
}

// Uses the same outline and canvas size as the filled star, so the two sprites line up when one
// replaces the other.
std::shared_ptr<Canvas> StarEmpty() {
    auto c = std::make_shared<Canvas>(192, 192);
    cairo_t* cr = c->Cr();
    auto star = [](cairo_t* k) { Shapes::Star(k, 96, 100, 82, 40, 5, 0.16); };
    Palette::Ink.Use(cr, 0.14);
    star(cr);
    cairo_fill(cr);
    // A shadow along the upper inside edge makes it a socket the filled star drops into.
    Canvas inner(192, 192);
    // Rectangle and star go into one path, so the even-odd rule fills everything except the star.
    // That star is 6 px lower than the socket (106 against 100), which leaves shade inside the
    // socket's upper edges once it is clipped to the socket.
    cairo_rectangle(inner.Cr(), 0, 0, 192, 192);
    Shapes::Star(inner.Cr(), 96, 106, 82, 40, 5, 0.16);
    cairo_set_fill_rule(inner.Cr(), CAIRO_FILL_RULE_EVEN_ODD);
    Palette::Shadow.Use(inner.Cr(), 0.25);
    cairo_fill(inner.Cr());
    inner.Blur(6);
    cairo_save(cr);
    star(cr);
    cairo_clip(cr);
    c->Paint(inner, 0, 0);
    cairo_restore(cr);
    return c;
}

// A small star that sits on a mode bar's track: a white rim lifts it off the track and the fill
// alike, the gold face matches the level-end stars. The game dims it by tinting, so the rim and
// the face darken together.
std::shared_ptr<Canvas> StarMarker() {
    auto c = std::make_shared<Canvas>(128, 128);
    cairo_t* cr = c->Cr();
    auto rim = [](cairo_t* k) { Shapes::Star(k, 64, 67, 58, 29, 5, 0.2); };
    Shapes::SoftShadow(*c, rim, 0, 4, 6, 0.25);
    Palette::White.Use(cr);
    rim(cr);
    cairo_fill(cr);
    auto face = [](cairo_t* k) { Shapes::Star(k, 64, 67, 46, 23, 5, 0.18); };
    Shapes::FillVertical(cr, face, 20, 112, Palette::GoldLight, Palette::GoldDark);
    Shapes::Sheen(cr, face, 20, 66, 0.3);
    return c;
}

// Draws the part both chests share, from `top` down to a fixed bottom edge at y = 236. The caller
// has to place it in the depth order: before the lid on the closed chest, after the lid and the
// light on the open one.
void ChestBody(cairo_t* cr, double top) {
    auto body = [=](cairo_t* k) { Shapes::RoundedRect(k, 28, top, 200, 236 - top, 26); };
    Shapes::FillVertical(cr, body, top, 236, Palette::Wood, Palette::WoodDark);
    // Gold bands and the lock plate.
    for (double x : {64.0, 172.0}) {
        Shapes::FillVertical(
            cr, [=](cairo_t* k) { Shapes::RoundedRect(k, x, top, 20, 236 - top, 6); }, top, 236,
            Palette::GoldLight, Palette::GoldDark);
    }
}

std::shared_ptr<Canvas> ChestClosed() {
    auto c = std::make_shared<Canvas>(256, 256);
    cairo_t* cr = c->Cr();
    Shapes::SoftShadow(
        *c, [](cairo_t* k) { Shapes::RoundedRect(k, 28, 70, 200, 166, 28); }, 0, 8, 14, 0.25);
    // The body starts at 128 and the lid ends at 132, so no gap opens between them. The seam
    // stroke then covers the joint from 129 to 135, and the lock plate has to follow the stroke or
    // the seam would cross it.
    ChestBody(cr, 128);
    // Lid: a rounded vault.
    auto lid = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 24, 132);
        cairo_line_to(k, 24, 108);
        cairo_curve_to(k, 24, 66, 72, 58, 128, 58);
        cairo_curve_to(k, 184, 58, 232, 66, 232, 108);
        cairo_line_to(k, 232, 132);
        cairo_close_path(k);
    };
    Shapes::FillVertical(cr, lid, 58, 132, Palette::Wood.Mix(Palette::White, 0.15), Palette::Wood);
    Shapes::Sheen(cr, lid, 58, 100, 0.22);
    for (double x : {64.0, 172.0})
        Shapes::FillVertical(
            cr, [=](cairo_t* k) { Shapes::RoundedRect(k, x, 62, 20, 70, 6); }, 62, 132, Palette::GoldLight,
            Palette::Gold);
    Shapes::Stroke(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 30, 132);
            cairo_line_to(k, 226, 132);
        },
        Palette::WoodDark, 6);
    auto plate = [](cairo_t* k) { Shapes::RoundedRect(k, 108, 112, 40, 46, 12); };
    Shapes::FillVertical(cr, plate, 112, 158, Palette::GoldLight, Palette::GoldDark);
    Palette::WoodDark.Use(cr);
    Shapes::Circle(cr, 128, 131, 6);
    cairo_fill(cr);
    return c;
}

std::shared_ptr<Canvas> ChestOpen() {
    auto c = std::make_shared<Canvas>(256, 256);
    cairo_t* cr = c->Cr();
    Shapes::SoftShadow(
        *c, [](cairo_t* k) { Shapes::RoundedRect(k, 28, 40, 200, 196, 28); }, 0, 8, 14, 0.25);
    // The lid swung back, seen from inside.
    auto lid = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 30, 128);
        cairo_line_to(k, 40, 44);
        cairo_curve_to(k, 60, 26, 196, 26, 216, 44);
        cairo_line_to(k, 226, 128);
        cairo_close_path(k);
    };
    Shapes::FillVertical(cr, lid, 30, 128, Palette::WoodDark, Palette::WoodDark.Mix(Palette::Shadow, 0.35));
    // Light spilling out of the chest.
    cairo_pattern_t* g = cairo_pattern_create_radial(128, 124, 4, 128, 124, 100);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.97, 0.8, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1.0, 0.88, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.8, 0.4, 0.0);
    Shapes::RoundedRect(cr, 36, 96, 184, 44, 18);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The body covers the light below y = 128, so the light seems to rise from behind the front
    // rim.
    ChestBody(cr, 128);
    Shapes::Stroke(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 32, 130);
            cairo_line_to(k, 224, 130);
        },
        Palette::GoldLight, 6);
    auto plate = [](cairo_t* k) { Shapes::RoundedRect(k, 108, 132, 40, 34, 11); };
    Shapes::FillVertical(cr, plate, 132, 166, Palette::GoldLight, Palette::GoldDark);
    return c;
}

std::shared_ptr<Canvas> ChestGlow() {
    auto c = std::make_shared<Canvas>(512, 512);
    cairo_t* cr = c->Cr();
    // Soft rays, then a warm bloom; white-gold so it lifts any background without glare.
    Canvas rays(512, 512);
    cairo_t* rr = rays.Cr();
    cairo_translate(rr, 256, 256);
    for (int i = 0; i < 12; ++i) {
        // cairo_save does not cover the path. The twelve wedges, 30 degrees apart, therefore
        // gather in one path, each fixed under the rotation in force when its points were added,
        // and the single fill after the loop paints them with one gradient centred on the
        // translated origin.
        cairo_save(rr);
        cairo_rotate(rr, i * Pi / 6);
        cairo_move_to(rr, 0, 0);
        cairo_line_to(rr, -26, -250);
        cairo_curve_to(rr, -10, -258, 10, -258, 26, -250);
        cairo_close_path(rr);
        cairo_restore(rr);
    }
    cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 20, 0, 0, 250);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1.0, 0.93, 0.7, 0.55);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1.0, 0.93, 0.7, 0.0);
    cairo_set_source(rr, fade);
    cairo_fill(rr);
    cairo_pattern_destroy(fade);
    rays.Blur(6);
    c->Paint(rays, 0, 0);
    cairo_pattern_t* bloom = cairo_pattern_create_radial(256, 256, 0, 256, 256, 200);
    cairo_pattern_add_color_stop_rgba(bloom, 0, 1.0, 0.98, 0.88, 0.95);
    cairo_pattern_add_color_stop_rgba(bloom, 0.35, 1.0, 0.9, 0.6, 0.5);
    cairo_pattern_add_color_stop_rgba(bloom, 1, 1.0, 0.85, 0.5, 0.0);
    cairo_set_source(cr, bloom);
    // Painting the whole canvas leaves the corners clear, because a radial gradient carries its
    // last stop on beyond the outer circle and that stop has alpha 0.
    cairo_paint(cr);
    cairo_pattern_destroy(bloom);
    return c;
}

// A coloured disc of radius 64 on a white one of radius 74 leaves a 10 px rim. The glyph's 96 px
// box starts at (40, 36), which puts its middle on the discs' centre, (88, 84). `glyph` must not
// be null, as a std::string is made from it.
std::shared_ptr<Canvas> PowerUp(const Rgb& colour, const char* glyph) {
    auto c = std::make_shared<Canvas>(176, 176);
    cairo_t* cr = c->Cr();
    auto disc = [](cairo_t* k) { Shapes::Circle(k, 88, 84, 74); };
    Shapes::SoftShadow(*c, disc, 0, 6, 10, 0.22);
    Palette::White.Use(cr);
    disc(cr);
    cairo_fill(cr);
    auto face = [](cairo_t* k) { Shapes::Circle(k, 88, 84, 64); };
    Shapes::FillVertical(cr, face, 20, 148, colour.Mix(Palette::White, 0.25), colour);
    Shapes::Sheen(cr, face, 20, 84, 0.22);
    IconGlyphs::DrawAt(cr, glyph, 40, 36, 96, Palette::White);
    // A small plus badge: these are extras.
    if (std::string(glyph) != "Hint") {
        auto badge = [](cairo_t* k) { Shapes::Circle(k, 138, 132, 22); };
        Palette::White.Use(cr);
        badge(cr);
        cairo_fill(cr);
        IconGlyphs::DrawAt(cr, "Plus", 120, 114, 36, colour.Mix(Palette::Shadow, 0.15));
    }
    return c;
}

std::shared_ptr<Canvas> Glyph(const std::string& name) {
    auto c = std::make_shared<Canvas>(128, 128);
    IconGlyphs::DrawAt(c->Cr(), name, 0, 0, 128, Palette::White);
    return c;
}

} // namespace

// The empty braces save these sprites with default settings: pivot in the middle, 100 pixels per
// unit and no slice borders.
void RewardArt::Draw(AssetWriter& out) {
    const std::string ui = "Sprites/UI/";
    out.Save(ui + "Star Filled", StarFilled(), {}, "Sprites/UI");
    out.Save(ui + "Star Empty", StarEmpty(), {}, "Sprites/UI");
    out.Save(ui + "Star Marker", StarMarker(), {}, "Sprites/UI");
    out.Save(ui + "Chest Closed", ChestClosed(), {}, "Sprites/UI");
    out.Save(ui + "Chest Open", ChestOpen(), {}, "Sprites/UI");
    out.Save(ui + "Chest Glow", ChestGlow(), {}, "Sprites/UI");
    out.Save(ui + "PowerUp Hint", PowerUp(Palette::Gold.Mix(Palette::GoldDark, 0.3), "Hint"), {},
             "Sprites/UI");
    out.Save(ui + "PowerUp Time", PowerUp(Palette::Sky, "Time"), {}, "Sprites/UI");
    out.Save(ui + "PowerUp Moves", PowerUp(Palette::Lavender, "Moves"), {}, "Sprites/UI");
    // g.Name picks the drawing and also forms the file name, so renaming a glyph moves its asset.
    for (const IconGlyphs::Glyph& g : IconGlyphs::All())
        out.Save(ui + "Icons/" + g.Name, Glyph(g.Name), {}, "Sprites/UI/Icons");
}

} // namespace Varnet::Art
