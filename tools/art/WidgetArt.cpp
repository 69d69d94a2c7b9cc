/*
 * Draws the interface's buttons, panels, tracks, badges and leaderboard parts, and saves them with
 * slice borders where a sprite has to stretch. WidgetArt::Draw is the entry point: it takes a
 * fresh canvas from a helper for each sprite and passes it on with a path and settings. Raised
 * shapes are built up as shadow, lip, gradient and sheen, often through Plate; sunken ones clip a
 * blurred inner shade to their outline. Geometry and slice borders are written apart, so a changed
 * radius, margin or lip needs its NineSlice call checked too.
 */
#include "WidgetArt.h"

#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace Varnet::Art {

namespace {

const std::string Section = "Sprites/UI";
constexpr double Pi = std::numbers::pi;

// Alpha scales the lip and the gradient only; Plate gives the shadow and the sheen strengths of
// their own. RoundButton reads just the three colours.
struct Fill {
    Rgb Top;
    Rgb Bottom;
    Rgb Lip; // a slightly darker lower edge that makes a button look pressable
    bool HasLip = true;
    double Alpha = 1.0;
};

// A rounded plate with a soft shadow under it, a vertical gradient and a faint sheen.
void Plate(Canvas& c, double x, double y, double w, double h, double r, const Fill& f,
           double shadowAlpha = 0.2, double lip = 8.0) {
    auto outer = [=](cairo_t* k) { Shapes::RoundedRect(k, x, y, w, h, r); };
    // The face is shorter than the outer shape by `lip`, and the outer shape is filled first, so
    // its bottom strip stays visible. A button at y = 10, 140 high with the default lip of 8, has
    // its face from 10 to 142 and its lip from 142 to 150.
    auto face = [=](cairo_t* k) { Shapes::RoundedRect(k, x, y, w, h - (f.HasLip ? lip : 0.0), r); };
    if (shadowAlpha > 0) Shapes::SoftShadow(c, outer, 0, 7, 12, shadowAlpha);
    cairo_t* cr = c.Cr();
    if (f.HasLip) {
        f.Lip.Use(cr, f.Alpha);
        outer(cr);
        cairo_fill(cr);
    }
    // The gradient runs over the full height, lip included, so a face with a lip stops just short
    // of the Bottom colour.
    Shapes::FillVertical(cr, face, y, y + h, f.Top, f.Bottom, f.Alpha);
    Shapes::Sheen(cr, face, y, y + h * 0.5, 0.18);
}

const Fill PrimaryFill{Palette::AccentLight, Palette::Accent, Palette::AccentDark};
const Fill SecondaryFill{Palette::White, Palette::Paper, Palette::PaperShade};
const Fill DisabledFill{Palette::PaperShade, Palette::PaperShade.Mix(Palette::Line, 0.5), Palette::Line};
// A mode still to be earned: slate, dark enough that its light grey label still reads.
const Fill LockedFill{Palette::InkSoft.Mix(Palette::Ink, 0.55), Palette::InkSoft.Mix(Palette::Ink, 0.7),
                      Palette::Ink.Mix(Palette::Shadow, 0.3)};

// The slice borders follow from this box. The top corners end at 10 + 62 = 72. The face's bottom
// corners start at 142 - 62 = 80, which is 96 px above the image's lower edge and within the
// border of 100. A 4 px row is left to stretch.
std::shared_ptr<Canvas> Button(const Fill& f, bool outlined) {
    auto c = std::make_shared<Canvas>(256, 176);
    Plate(*c, 12, 10, 232, 140, 62, f);
    // The outline stays inside the face and clear of the lip: its path ends at 140.5, half the
    // line adds 1.25, and 141.75 is just short of the face's edge at 142.
    if (outlined)
        Shapes::Stroke(
            c->Cr(), [](cairo_t* k) { Shapes::RoundedRect(k, 13.5, 11.5, 229, 129, 60); }, Palette::Line, 2.5,
            0.9);
    return c;
}

// Both circles have their top at y = 10, but the outer one reaches 174 and the face only 166. That
// leaves an 8 px lip which thins out towards the top.
std::shared_ptr<Canvas> RoundButton(const Fill& f) {
    auto c = std::make_shared<Canvas>(192, 200);
    auto outer = [](cairo_t* k) { Shapes::Circle(k, 96, 92, 82); };
    auto face = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, 96, 88, 78, 0, 2 * Pi);
        cairo_close_path(k);
    };
    Shapes::SoftShadow(*c, outer, 0, 7, 12, 0.2);
    f.Lip.Use(c->Cr());
    outer(c->Cr());
    cairo_fill(c->Cr());
    Shapes::FillVertical(c->Cr(), face, 10, 170, f.Top, f.Bottom);
    Shapes::Sheen(c->Cr(), face, 10, 90, 0.2);
    return c;
}

// The margin is 30 px below and 18 px above, which leaves more room on the side the shadow is
// moved to.
std::shared_ptr<Canvas> Panel() {
    auto c = std::make_shared<Canvas>(256, 256);
    auto path = [](cairo_t* k) { Shapes::RoundedRect(k, 24, 18, 208, 208, 56); };
    Shapes::SoftShadow(*c, path, 0, 10, 22, 0.22);
    Palette::Paper.Use(c->Cr());
    path(c->Cr());
    cairo_fill(c->Cr());
    return c;
}

std::shared_ptr<Canvas> PanelHeader() {
    auto c = std::make_shared<Canvas>(256, 136);
    Plate(*c, 12, 8, 232, 112, 46, PrimaryFill, 0.16, 7);
    return c;
}

std::shared_ptr<Canvas> PanelInset() {
    auto c = std::make_shared<Canvas>(128, 128);
    cairo_t* cr = c->Cr();
    auto path = [](cairo_t* k) { Shapes::RoundedRect(k, 0, 0, 128, 128, 30); };
    Palette::PaperShade.Use(cr);
    path(cr);
    cairo_fill(cr);
    Canvas inner(128, 128);
    // The rectangle and the panel's shape, moved 5 px down, form one path, and the even-odd rule
    // fills only what lies between them. The rectangle has to enclose the moved shape, which ends
    // at y = 133; it reaches 148. After the blur, shade leaks in along the upper edge and the
    // panel looks sunk.
    cairo_rectangle(inner.Cr(), -20, -20, 168, 168);
    Shapes::RoundedRect(inner.Cr(), 0, 5, 128, 128, 30);
    cairo_set_fill_rule(inner.Cr(), CAIRO_FILL_RULE_EVEN_ODD);
    Palette::Shadow.Use(inner.Cr(), 0.14);
    cairo_fill(inner.Cr());
    inner.Blur(6);
    // Without the clip the shade would also land in the corners outside the rounded outline.
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    c->Paint(inner, 0, 0);
    cairo_restore(cr);
    return c;
}

// Both states use the same box, 172 × 104 at (10, 8), so they share slice borders and a tab does
// not shift when its state changes. The active fill has no lip, so its face takes the full height.
std::shared_ptr<Canvas> Tab(bool active) {
    auto c = std::make_shared<Canvas>(192, 128);
    if (active) {
        Plate(*c, 10, 8, 172, 104, 44, {Palette::White, Palette::White, Palette::White, false}, 0.14);
    } else {
        Shapes::RoundedRect(c->Cr(), 10, 8, 172, 104, 44);
        cairo_set_source_rgba(c->Cr(), 1, 1, 1, 0.35);
        cairo_fill(c->Cr());
    }
    return c;
}

// The same sunken look as PanelInset, without a margin: the corners end 60 px in, inside the slice
// borders of 64.
std::shared_ptr<Canvas> TabBar() {
    auto c = std::make_shared<Canvas>(256, 144);
    cairo_t* cr = c->Cr();
    auto path = [](cairo_t* k) { Shapes::RoundedRect(k, 0, 0, 256, 144, 60); };
    Palette::PaperShade.Use(cr);
    path(cr);
    cairo_fill(cr);
    Canvas inner(256, 144);
    cairo_rectangle(inner.Cr(), -20, -20, 296, 184);
    Shapes::RoundedRect(inner.Cr(), 0, 5, 256, 144, 60);
    cairo_set_fill_rule(inner.Cr(), CAIRO_FILL_RULE_EVEN_ODD);
    Palette::Shadow.Use(inner.Cr(), 0.12);
    cairo_fill(inner.Cr());
    inner.Blur(6);
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    c->Paint(inner, 0, 0);
    cairo_restore(cr);
    return c;
}

// Shift and blur of the inner shade grow with the height, so tracks of different sizes look alike:
// a height of 112 gives 8.96 and 13.44, a height of 48 gives 3.84 and 5.76. The ends are half
// circles as long as the width is not the shorter side.
std::shared_ptr<Canvas> Track(const Rgb& colour, int width, int height, double shade) {
    auto c = std::make_shared<Canvas>(width, height);
    cairo_t* cr = c->Cr();
    auto path = [=](cairo_t* k) { Shapes::RoundedRect(k, 0, 0, width, height, height / 2.0); };
    colour.Use(cr);
    path(cr);
    cairo_fill(cr);
    Canvas inner(width, height);
    cairo_rectangle(inner.Cr(), -20, -20, width + 40, height + 40);
    Shapes::RoundedRect(inner.Cr(), 0, height * 0.08, width, height, height / 2.0);
    cairo_set_fill_rule(inner.Cr(), CAIRO_FILL_RULE_EVEN_ODD);
    Palette::Shadow.Use(inner.Cr(), shade);
    cairo_fill(inner.Cr());
    inner.Blur(height * 0.12);
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    c->Paint(inner, 0, 0);
    cairo_restore(cr);
    return c;
}

// The circle is centred 3 px above the middle, which leaves more room for the shadow below. `ring`
// may be null for a plain knob and is read only during the call.
std::shared_ptr<Canvas> Knob(int size, double radius, const Rgb* ring) {
    auto c = std::make_shared<Canvas>(size, size);
    const double m = size / 2.0;
    auto path = [=](cairo_t* k) { Shapes::Circle(k, m, m - 3, radius); };
    Shapes::SoftShadow(*c, path, 0, 4, 8, 0.28);
    Shapes::FillVertical(c->Cr(), path, m - radius, m + radius, Palette::White, Palette::Paper);
    // A 6 px line on radius - 5 covers radius - 8 to radius - 2, so a thin pale edge stays outside
    // the ring.
    if (ring)
        Shapes::Stroke(
            c->Cr(), [=](cairo_t* k) { Shapes::Circle(k, m, m - 3, radius - 5); }, *ring, 6);
    return c;
}

// The slice borders of 50 leave a 4 px strip of the 104 px image to stretch, so a wider bubble
// becomes a capsule instead of an oval.
std::shared_ptr<Canvas> CountBubble() {
    auto c = std::make_shared<Canvas>(104, 104);
    auto path = [](cairo_t* k) { Shapes::Circle(k, 52, 50, 44); };
    Shapes::SoftShadow(*c, path, 0, 3, 6, 0.25);
    cairo_t* cr = c->Cr();
    Palette::White.Use(cr);
    path(cr);
    cairo_fill(cr);
    Shapes::FillVertical(
        cr, [](cairo_t* k) { Shapes::Circle(k, 52, 50, 37); }, 13, 87,
        Palette::Coral.Mix(Palette::White, 0.15), Palette::Coral);
    return c;
}

// A flat capsule with a soft shadow, for counts and short notes laid over other shapes.
std::shared_ptr<Canvas> Pill(const Rgb& fill) {
    // The radius of 40 is half the height of 80, so the ends are half circles. The left one ends
    // at 10 + 40 = 50, exactly on the slice border.
    auto c = std::make_shared<Canvas>(136, 104);
    auto path = [](cairo_t* k) { Shapes::RoundedRect(k, 10, 8, 116, 80, 40); };
    Shapes::SoftShadow(*c, path, 0, 3, 6, 0.2);
    fill.Use(c->Cr());
    path(c->Cr());
    cairo_fill(c->Cr());
    return c;
}

std::shared_ptr<Canvas> VideoBadge() {
    auto c = std::make_shared<Canvas>(136, 104);
    auto path = [](cairo_t* k) { Shapes::RoundedRect(k, 10, 8, 116, 80, 26); };
    Shapes::SoftShadow(*c, path, 0, 4, 8, 0.22);
    cairo_t* cr = c->Cr();
    Palette::White.Use(cr);
    path(cr);
    cairo_fill(cr);
    Shapes::FillVertical(
        cr, [](cairo_t* k) { Shapes::RoundedRect(k, 16, 14, 104, 68, 21); }, 14, 82,
        Palette::Coral.Mix(Palette::White, 0.15), Palette::Coral);
    // A soft play triangle.
    cairo_new_path(cr);
    cairo_move_to(cr, 58, 32);
    cairo_line_to(cr, 84, 48);
    cairo_line_to(cr, 58, 64);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 8);
    Palette::White.Use(cr);
    // The path is kept for the stroke, which adds 4 px all round the triangle and, with its round
    // joins, softens the corners.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    return c;
}

// The badges on the play screen's power-up buttons: a gold bubble the game writes the count
// into (in ink, which reads on gold), and an accent disc with a play mark for "watch a video".
// Both on a white rim, so they stand off whatever button they sit on.
std::shared_ptr<Canvas> Badge(const Rgb& colour) {
    // AdvertBadge draws on top of this canvas, so moving the discs' centre, (56, 54), means moving
    // its triangle as well.
    auto c = std::make_shared<Canvas>(112, 112);
    auto rim = [](cairo_t* k) { Shapes::Circle(k, 56, 54, 48); };
    Shapes::SoftShadow(*c, rim, 0, 3, 6, 0.25);
    cairo_t* cr = c->Cr();
    Palette::White.Use(cr);
    rim(cr);
    cairo_fill(cr);
    auto face = [](cairo_t* k) { Shapes::Circle(k, 56, 54, 40); };
    Shapes::FillVertical(cr, face, 14, 94, colour.Mix(Palette::White, 0.2), colour);
    Shapes::Sheen(cr, face, 14, 54, 0.2);
    return c;
}

std::shared_ptr<Canvas> AdvertBadge() {
    std::shared_ptr<Canvas> c = Badge(Palette::Accent);
    cairo_t* cr = c->Cr();
    cairo_new_path(cr);
    // The balance point of the triangle is at x = (47 + 72 + 47) / 3 = 55.3 and y = 54, close to
    // the disc's centre, so the mark looks centred.
    cairo_move_to(cr, 47, 38);
    cairo_line_to(cr, 72, 54);
    cairo_line_to(cr, 47, 70);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 8);
    Palette::White.Use(cr);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    return c;
}

std::shared_ptr<Canvas> Padlock() {
    auto c = std::make_shared<Canvas>(144, 176);
    cairo_t* cr = c->Cr();
    auto body = [](cairo_t* k) { Shapes::RoundedRect(k, 22, 72, 100, 84, 24); };
    // Only the body casts a shadow. The shackle is drawn next and the body over it, which hides
    // the ends of the legs: they go down to 84 and the body starts at 72.
    Shapes::SoftShadow(*c, body, 0, 5, 8, 0.22);
    // Shackle.
    cairo_new_path(cr);
    // With y pointing down, the angles from Pi to 2 Pi go over the top, from (42, 66) to (102,
    // 66). The right leg continues that line; the left leg is a sub-path of its own, and round
    // caps close the joint.
    cairo_arc(cr, 72, 66, 30, Pi, 2 * Pi);
    cairo_line_to(cr, 102, 84);
    cairo_move_to(cr, 42, 84);
    cairo_line_to(cr, 42, 66);
    cairo_set_line_width(cr, 15);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Palette::InkSoft.Use(cr);
    cairo_stroke(cr);
    Shapes::FillVertical(cr, body, 72, 156, Palette::Gold.Mix(Palette::White, 0.2), Palette::GoldDark);
    Shapes::Sheen(cr, body, 72, 110, 0.25);
    // Keyhole.
    Palette::WoodDark.Use(cr, 0.85);
    Shapes::Circle(cr, 72, 106, 10);
    cairo_fill(cr);
    Shapes::RoundedRect(cr, 67, 108, 10, 26, 5);
    cairo_fill(cr);
    return c;
}

std::shared_ptr<Canvas> LevelButton(const Fill& f, double shadow) {
    auto c = std::make_shared<Canvas>(208, 224);
    Plate(*c, 16, 12, 176, 184, 46, f, shadow, 9);
    return c;
}

// Matches LevelButton: the image size is the same and the line's outer edge runs 1.5 px inside the
// button's face, 21 - 3.5 = 17.5 against 16 on the left and 182 + 3.5 = 185.5 against 187 at the
// bottom. Change the two together.
std::shared_ptr<Canvas> LevelRing() {
    auto c = std::make_shared<Canvas>(208, 224);
    Shapes::Stroke(
        c->Cr(), [](cairo_t* k) { Shapes::RoundedRect(k, 21, 17, 166, 165, 41); }, Palette::Accent, 7);
    return c;
}

// The keyboard focus: a deep-teal outline with a soft white halo round it, so it reads on the
// paper cards, on the teal buttons and on a board's colours alike; nine-sliced round any control.
std::shared_ptr<Canvas> FocusRing() {
    auto c = std::make_shared<Canvas>(192, 192);
    auto path = [](cairo_t* k) { Shapes::RoundedRect(k, 20, 20, 152, 152, 64); };
    // The halo needs its own canvas because it is blurred while the outline must stay sharp. It
    // reaches 9 px to either side of the path and the outline 4.5, so white shows along both
    // edges.
    Canvas halo(192, 192);
    Shapes::Stroke(halo.Cr(), path, Palette::White, 18, 0.9);
    halo.Blur(4);
    c->Paint(halo, 0, 0);
    Shapes::Stroke(c->Cr(), path, Palette::AccentDark, 9);
    return c;
}

std::shared_ptr<Canvas> StarRow() {
    auto c = std::make_shared<Canvas>(300, 104);
    cairo_t* cr = c->Cr();
    Shapes::RoundedRect(cr, 4, 6, 292, 92, 46);
    Palette::Ink.Use(cr, 0.07);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // The discs sit at x = 60, 150 and 240, centred on the 300 px image. Their ink lies over
        // the capsule's, so they come out slightly darker.
        Shapes::Circle(cr, 60 + 90 * i, 52, 30);
        Palette::Ink.Use(cr, 0.06);
        cairo_fill(cr);
    }
    return c;
}

// The ribbon's colours: the band's gradient from top to bottom, the tails and the folds.
struct RibbonColours {
    Rgb Top, Bottom, Tails, Folds;
};

std::shared_ptr<Canvas> Banner(const RibbonColours& colours) {
    // A ribbon: the band in front, folded tails behind it at both ends.
    auto c = std::make_shared<Canvas>(512, 176);
    cairo_t* cr = c->Cr();
    auto tails = [](cairo_t* k) {
        for (int side = 0; side < 2; ++side) {
            // s mirrors the right-hand tail, so each x is measured inwards from its own end of the
            // image. The tails reach 70 px in and the band starts at 46, which tucks 24 px under
            // it; the point at 34 cuts the notch.
            const double s = side == 0 ? 1.0 : -1.0, x = side == 0 ? 0.0 : 512.0;
            cairo_new_sub_path(k);
            cairo_move_to(k, x + s * 70, 46);
            cairo_line_to(k, x + s * 8, 46);
            cairo_line_to(k, x + s * 34, 86);
            cairo_line_to(k, x + s * 8, 126);
            cairo_line_to(k, x + s * 70, 126);
            cairo_close_path(k);
        }
    };
    auto band = [](cairo_t* k) { Shapes::RoundedRect(k, 46, 22, 420, 104, 28); };
    Shapes::SoftShadow(
        *c,
        [&](cairo_t* k) {
            tails(k);
            band(k);
        },
        0, 8, 12, 0.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    tails(cr);
    colours.Tails.Use(cr);
    cairo_set_line_width(cr, 10);
    // The 10 px stroke in the same colour rounds the tails' corners and widens them by 5 px, so
    // the tips come to 8 - 5 = 3 px from the image's edge.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // The folds where the band turns behind itself.
    for (int side = 0; side < 2; ++side) {
        // Each fold hangs from the band's lower edge at 126 down to 146. The bottom slice border
        // of 50 starts at 176 - 50 = 126 as well, so the folds keep their height when the banner
        // grows taller.
        const double x = side == 0 ? 46.0 : 466.0, s = side == 0 ? 1.0 : -1.0;
        cairo_move_to(cr, x, 126);
        cairo_line_to(cr, x + s * 26, 126);
        cairo_line_to(cr, x + s * 26, 146);
        cairo_close_path(cr);
        colours.Folds.Use(cr);
        cairo_fill(cr);
    }
    Shapes::FillVertical(cr, band, 22, 126, colours.Top, colours.Bottom);
    Shapes::Sheen(cr, band, 22, 70, 0.2);
    return c;
}

std::shared_ptr<Canvas> Row(bool highlight) {
    auto c = std::make_shared<Canvas>(256, 136);
    const Fill f = highlight ? Fill{Palette::AccentLight.Mix(Palette::White, 0.55),
                                    Palette::AccentLight.Mix(Palette::White, 0.4), Palette::AccentLight, true}
                             : Fill{Palette::White, Palette::Paper, Palette::PaperShade, true};
    Plate(*c, 12, 8, 232, 112, 36, f, 0.14, 6);
    return c;
}

std::shared_ptr<Canvas> Podium() {
    auto c = std::make_shared<Canvas>(720, 420);
    cairo_t* cr = c->Cr();
    struct Step {
        double x, top;
        Rgb colour;
        const char* label;
    };
    // The steps are listed from left to right, 208 px wide with 16 px between them. They all end
    // at y = 400, so `top` alone sets the heights: 250, 340 and 190.
    const Step steps[] = {
        {32, 150, Palette::Silver, "2"}, {256, 60, Palette::Gold, "1"}, {480, 210, Palette::Bronze, "3"}};
    Shapes::SoftShadow(
        *c,
        [&](cairo_t* k) {
            for (const Step& s : steps)
                Shapes::RoundedRect(k, s.x, s.top, 208, 400 - s.top, 30);
        },
        0, 8, 14, 0.2);
    for (const Step& s : steps) {
        auto path = [&](cairo_t* k) { Shapes::RoundedRect(k, s.x, s.top, 208, 400 - s.top, 30); };
        Shapes::FillVertical(cr, path, s.top, 400, s.colour.Mix(Palette::White, 0.35), s.colour);
        Shapes::Sheen(cr, path, s.top, s.top + 80, 0.3);
        // A lighter top face gives each step a little depth.
        Shapes::RoundedRect(cr, s.x, s.top, 208, 34, 30);
        Palette::White.Use(cr, 0.25);
        cairo_fill(cr);
        // The font is looked up by name on the machine that runs this, so the shape of the digits
        // depends on what is installed there.
        cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 96);
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.label, &e);
        // cairo places text by its baseline origin, so the bearings are subtracted to place the
        // ink itself: centred on the step's middle, s.x + 104, with its top 70 px below the step's
        // top.
        cairo_move_to(cr, s.x + 104 - e.x_bearing - e.width / 2, s.top + 70 - e.y_bearing);
        Palette::White.Use(cr, 0.9);
        cairo_show_text(cr, s.label);
    }
    return c;
}

std::shared_ptr<Canvas> Medal(const Rgb& colour, const char* label) {
    auto c = std::make_shared<Canvas>(112, 112);
    cairo_t* cr = c->Cr();
    auto path = [](cairo_t* k) { Shapes::Circle(k, 56, 53, 44); };
    Shapes::SoftShadow(*c, path, 0, 4, 6, 0.22);
    Shapes::FillVertical(cr, path, 9, 97, colour.Mix(Palette::White, 0.4), colour);
    Shapes::Stroke(
        cr, [](cairo_t* k) { Shapes::Circle(k, 56, 53, 36); }, Palette::White, 4, 0.6);
    cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 46);
    cairo_text_extents_t e;
    cairo_text_extents(cr, label, &e);
    // Unlike on the podium, the ink is centred in height too, on the disc's centre at y = 53.
    cairo_move_to(cr, 56 - e.x_bearing - e.width / 2, 53 - e.y_bearing - e.height / 2);
    Palette::White.Use(cr);
    cairo_show_text(cr, label);
    return c;
}

std::shared_ptr<Canvas> Avatar() {
    auto c = std::make_shared<Canvas>(128, 128);
    cairo_t* cr = c->Cr();
    auto path = [](cairo_t* k) { Shapes::Circle(k, 64, 64, 60); };
    Shapes::FillVertical(cr, path, 4, 124, Palette::Sky.Mix(Palette::White, 0.5),
                         Palette::Sky.Mix(Palette::White, 0.2));
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    Palette::White.Use(cr, 0.9);
    Shapes::Circle(cr, 64, 52, 22);
    cairo_fill(cr);
    // The shoulders reach down to 152, past the 128 px image, and the clip cuts them to the disc's
    // curve. RoundedRect caps the radius of 36 at 35, half the height of 70.
    Shapes::RoundedRect(cr, 26, 82, 76, 70, 36);
    cairo_fill(cr);
    cairo_restore(cr);
    return c;
}

} // namespace

// Slice borders come in the order left, bottom, right, top. The buttons' bottom border is larger
// than the top one because the lip and the shadow's margin add to the corner there. Empty braces
// keep the defaults, without borders.
void WidgetArt::Draw(AssetWriter& out) {
    const std::string ui = "Sprites/UI/";
    out.Save(ui + "Button Primary", Button(PrimaryFill, false), SpriteSettings::NineSlice(80, 100, 80, 72),
             Section);
    out.Save(ui + "Button Secondary", Button(SecondaryFill, true), SpriteSettings::NineSlice(80, 100, 80, 72),
             Section);
    out.Save(ui + "Button Disabled", Button(DisabledFill, false), SpriteSettings::NineSlice(80, 100, 80, 72),
             Section);
    out.Save(ui + "Button Locked", Button(LockedFill, false), SpriteSettings::NineSlice(80, 100, 80, 72),
             Section);
    out.Save(ui + "Button Round", RoundButton(SecondaryFill), {}, Section);
    out.Save(ui + "Button Round Primary", RoundButton(PrimaryFill), {}, Section);
    out.Save(ui + "Panel", Panel(), SpriteSettings::NineSlice(88, 96, 88, 80), Section);
    out.Save(ui + "Panel Header", PanelHeader(), SpriteSettings::NineSlice(64, 72, 64, 60), Section);
    out.Save(ui + "Panel Inset", PanelInset(), SpriteSettings::NineSlice(40, 40, 40, 40), Section);
    out.Save(ui + "Tab Active", Tab(true), SpriteSettings::NineSlice(60, 64, 60, 56), Section);
    out.Save(ui + "Tab Inactive", Tab(false), SpriteSettings::NineSlice(60, 64, 60, 56), Section);
    out.Save(ui + "Tab Bar", TabBar(), SpriteSettings::NineSlice(64, 64, 64, 64), Section);
    out.Save(ui + "Toggle On", Track(Palette::Accent, 200, 112, 0.22),
             SpriteSettings::NineSlice(54, 54, 54, 54), Section);
    out.Save(ui + "Toggle Off", Track(Palette::PaperShade.Mix(Palette::Line, 0.6), 200, 112, 0.16),
             SpriteSettings::NineSlice(54, 54, 54, 54), Section);
    out.Save(ui + "Toggle Handle", Knob(112, 42, nullptr), {}, Section);
    out.Save(ui + "Slider Track", Track(Palette::PaperShade, 128, 48, 0.16),
             SpriteSettings::NineSlice(22, 22, 22, 22), Section);
    out.Save(ui + "Slider Fill", Track(Palette::Accent, 128, 48, 0.12),
             SpriteSettings::NineSlice(22, 22, 22, 22), Section);
    out.Save(ui + "Slider Handle", Knob(104, 40, &Palette::Accent), {}, Section);
    out.Save(ui + "Count Bubble", CountBubble(), SpriteSettings::NineSlice(50, 50, 50, 50), Section);
    out.Save(ui + "Pill", Pill(Palette::White), SpriteSettings::NineSlice(50, 50, 50, 50), Section);
    out.Save(ui + "Pill Gold", Pill(Palette::Gold), SpriteSettings::NineSlice(50, 50, 50, 50), Section);
    out.Save(ui + "Video Badge", VideoBadge(), {}, Section);
    out.Save(ui + "Badge Count", Badge(Palette::Gold), {}, Section);
    out.Save(ui + "Badge Advert", AdvertBadge(), {}, Section);
    out.Save(ui + "Padlock", Padlock(), {}, Section);
    out.Save(ui + "Star Row", StarRow(), SpriteSettings::NineSlice(50, 50, 50, 50), Section);
    out.Save(ui + "Level Button", LevelButton(SecondaryFill, 0.18), {}, Section);
    out.Save(ui + "Level Button Locked", LevelButton(DisabledFill, 0.08), {}, Section);
    out.Save(ui + "Level Button Ring", LevelRing(), {}, Section);
    out.Save(ui + "Focus Ring", FocusRing(), SpriteSettings::NineSlice(84, 84, 84, 84), Section);
    out.Save(ui + "Banner",
             Banner({Palette::AccentLight, Palette::Accent, Palette::AccentDark,
                     Palette::AccentDark.Mix(Palette::Shadow, 0.3)}),
             SpriteSettings::NineSlice(150, 50, 150, 50), Section);
    // Near white, for a banner tinted in its segment's own colour: the band keeps the colour,
    // the tails and folds behind it read a shade deeper.
    out.Save(ui + "Banner Tint",
             Banner({Palette::White, Palette::White.Mix(Palette::Shadow, 0.06),
                     Palette::White.Mix(Palette::Shadow, 0.2), Palette::White.Mix(Palette::Shadow, 0.4)}),
             SpriteSettings::NineSlice(150, 50, 150, 50), Section);
    out.Save(ui + "Podium", Podium(), {}, Section);
    out.Save(ui + "Leaderboard Row", Row(false), SpriteSettings::NineSlice(56, 64, 56, 52), Section);
    out.Save(ui + "Leaderboard Row Highlight", Row(true), SpriteSettings::NineSlice(56, 64, 56, 52), Section);
    out.Save(ui + "Medal 1", Medal(Palette::Gold, "1"), {}, Section);
    out.Save(ui + "Medal 2", Medal(Palette::Silver, "2"), {}, Section);
    out.Save(ui + "Medal 3", Medal(Palette::Bronze, "3"), {}, Section);
    out.Save(ui + "Avatar", Avatar(), {}, Section);
}

} // namespace Varnet::Art
