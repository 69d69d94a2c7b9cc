/*
 * Composes phone-sized pictures of the game from sprites already held by an AssetWriter, so the
 * art can be judged in place. Play paints the play screen, and LevelEnd paints that same screen,
 * dims it and stacks the result panel on top. Both go through PlayScreen and share Find, Draw,
 * DrawCentred and Label. Everything is painted from back to front at fixed positions on a 540 by
 * 960 canvas, so the order of calls decides what covers what. The sprites must be in the writer
 * first, because a missing path throws.
 */
#include "MockScreen.h"

#include "PiecePreview.h"
#include "Shapes.h"

#include <cmath>
#include <stdexcept>

namespace Varnet::Art {

namespace {

constexpr int Width = 540, Height = 960;
constexpr Rgb BoardColour{0.88, 0.88, 0.9}; // the settings asset's board colour

// Returns the first entry whose path matches exactly, and throws with the path in the message, so
// a renamed sprite stops the picture instead of leaving a gap in it.
const AssetWriter::Entry& Find(const AssetWriter& art, const std::string& path) {
    for (const AssetWriter::Entry& e : art.Entries())
        if (e.Path == path) return e;
    throw std::runtime_error("no sprite " + path);
}

// Draws a sprite into (x, y, w, h); nine-slice sprites keep their borders at `borderScale`.
void Draw(cairo_t* cr, const AssetWriter::Entry& e, double x, double y, double w, double h,
          double borderScale = 0.5, double alpha = 1.0, const Rgb* tint = nullptr) {
    // Holds the tinted copy for the whole call, since img below is only a reference into it.
    const std::shared_ptr<Canvas> tinted = tint ? e.Image->Tinted(tint->R, tint->G, tint->B, 1.0) : e.Image;
    const Canvas& img = *tinted;
    const double iw = img.Width(), ih = img.Height();
    const auto& b = e.Settings.Border;
    // All borders zero means a plain sprite: the whole image is stretched to w by h, without
    // keeping its proportions.
    if (b == std::array<double, 4>{}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, w / iw, h / ih);
        cairo_set_source_surface(cr, img.Surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        return;
    }
    // Source columns and rows (left, middle, right / top, middle, bottom) and where they go.
    const double sx[4] = {0, b[0], iw - b[2], iw}, sy[4] = {0, b[3], ih - b[1], ih};
    // Whole-pixel cuts, or the joins between slices show as hairlines.
    const double dx[4] = {std::round(x), std::round(x + b[0] * borderScale),
                          std::round(x + w - b[2] * borderScale), std::round(x + w)};
    const double dy[4] = {std::round(y), std::round(y + b[3] * borderScale),
                          std::round(y + h - b[1] * borderScale), std::round(y + h)};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            const double dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            // Skips slices with no source, as with a zero border, and slices with no room, as when
            // the target is narrower than its two scaled borders. It also keeps a zero out of the
            // division and the scale below.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            cairo_save(cr);
            cairo_rectangle(cr, dx[i], dy[j], dw, dh);
            cairo_clip(cr);
            cairo_translate(cr, dx[i], dy[j]);
            cairo_scale(cr, dw / sw, dh / sh);
            // Shifts the image so this slice's corner sits at the origin; the clip then hides the
            // rest of the image.
            cairo_set_source_surface(cr, img.Surface(), -sx[i], -sy[j]);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            // Repeats the edge pixels outwards. Otherwise smoothing at the image's outer edge
            // would mix in transparent pixels and fade the rim.
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        }
}

void DrawCentred(cairo_t* cr, const AssetWriter::Entry& e, double cx, double cy, double scale,
                 double alpha = 1.0) {
    // Passes the scale on as borderScale too, so a nine-slice sprite shrinks evenly, borders
    // included.
    Draw(cr, e, cx - e.Image->Width() * scale / 2, cy - e.Image->Height() * scale / 2,
         e.Image->Width() * scale, e.Image->Height() * scale, scale, alpha);
}

void Label(cairo_t* cr, const std::string& text, double cx, double baseline, double size, const Rgb& colour,
           bool bold = true) {
    cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t t;
    cairo_text_extents(cr, text.c_str(), &t);
    cairo_move_to(cr, cx - t.x_advance / 2, baseline);
    colour.Use(cr);
    cairo_show_text(cr, text.c_str());
}

void Background(cairo_t* cr, const AssetWriter& art) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, Height);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.96, 0.95, 0.93);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.88, 0.9, 0.94);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    const double bokeh[][3] = {
        {80, 140, 0.9}, {470, 90, 1.3}, {500, 620, 0.7}, {40, 700, 1.1}, {300, 900, 0.8}};
    for (const auto& b : bokeh)
        DrawCentred(cr, Find(art, "Sprites/Particles/Bokeh"), b[0], b[1], b[2], 0.6);
}

// Paints the whole play screen onto a context that is expected to be unscaled and 540 by 960.
// LevelEnd reuses it as its backdrop.
void PlayScreen(cairo_t* cr, const AssetWriter& art, const PieceSet& pieces) {
    Background(cr, art);
    DrawCentred(cr, Find(art, "Sprites/UI/Button Round"), 52, 62, 0.42);
    // Icon glyphs are white; on paper buttons the scene tints them ink.
    auto icon = [&](const char* name, double cx, double cy, double size, const Rgb& colour) {
        const auto& e = Find(art, std::string("Sprites/UI/Icons/") + name);
        cairo_save(cr);
        colour.Use(cr);
        cairo_translate(cr, cx - size / 2, cy - size / 2);
        cairo_scale(cr, size / e.Image->Width(), size / e.Image->Height());
        cairo_mask_surface(cr, e.Image->Surface(), 0, 0);
        cairo_restore(cr);
    };
    icon("Back", 52, 60, 34, Palette::Ink);
    DrawCentred(cr, Find(art, "Sprites/UI/Button Round"), 488, 62, 0.42);
    icon("Settings", 488, 60, 34, Palette::Ink);
    Label(cr, "Level 12", Width / 2.0, 178, 30, Palette::Ink);

    // The board: plate, then pieces as the templates assemble them.
    const int cols = 4, rows = 5;
    // Centres the grid: 4 columns of 104 are 416 wide, so it starts at 270 - 208 = 62. Five rows
    // from 220 end at 740, above the tray at 790.
    const double cell = 104, bx = Width / 2.0 - cell * cols / 2, by = 220;
    // The plate reaches a tenth of a cell, 10.4 pixels, beyond the grid on all four sides.
    Draw(cr, Find(art, "Sprites/Board Background"), bx - cell * 0.1, by - cell * 0.1, cell * (cols + 0.2),
         cell * (rows + 0.2), cell / 400.0, 1.0, &BoardColour);
    auto board = PiecePreview::Board(pieces, cols, rows, PiecePreview::Style::Keys, 0.0, cell);
    const double margin = cell * 0.45;
    cairo_save(cr);
    // Places the board picture 0.45 of a cell, 46.8 pixels, up and left of the grid's corner. Its
    // grid has to begin that far inside the picture for the pieces to line up with the plate.
    cairo_set_source_surface(cr, board->Surface(), bx - margin, by - margin);
    cairo_paint(cr);
    cairo_restore(cr);

    // The tray with three pieces waiting.
    Draw(cr, Find(art, "Sprites/Tray Background"), 16, 790, Width - 32, 150, 0.5);
    for (int i = 0; i < 3; ++i) {
        const double cx = 130 + 140 * i, cy = 865;
        DrawCentred(cr, Find(art, "Sprites/Deck Slot"), cx, cy, 0.44);
        // Picks templates 3, 12 and 9 by position, so the list needs at least 13 entries and
        // reordering it changes the pieces shown.
        const PieceLayout::Template& t = PieceLayout::Templates()[static_cast<std::size_t>(i == 0   ? 3
                                                                                           : i == 1 ? 12
                                                                                                    : 9)];
        const Rgb colour = PiecePreview::CellColour(i + 1, 2 + i % 2, cols, rows);
        // The shadow goes down first and with rotation 0, while the body takes the template's
        // rotation. A turned piece therefore relies on t.shadow naming a shadow already drawn for
        // that turn.
        PiecePreview::Place(cr, pieces.Shadows.at(t.shadow), t.mirrored, 0, Palette::White, 1.0, cx, cy, 0.3);
        // Body numbers in the templates start at 1, hence the minus one.
        PiecePreview::Place(cr, pieces.Bodies[static_cast<std::size_t>(t.body - 1)], t.mirrored, t.rotation,
                            colour, 1.0, cx, cy, 0.3);
    }
    DrawCentred(cr, Find(art, "Sprites/UI/PowerUp Hint"), 480, 752, 0.4);
    DrawCentred(cr, Find(art, "Sprites/UI/Count Bubble"), 502, 732, 0.32);
    Label(cr, "3", 502, 738, 16, Palette::White);
}

} // namespace

std::shared_ptr<Canvas> MockScreen::Play(const AssetWriter& art, const PieceSet& pieces) {
    auto c = std::make_shared<Canvas>(Width, Height);
    PlayScreen(c->Cr(), art, pieces);
    return c;
}

std::shared_ptr<Canvas> MockScreen::LevelEnd(const AssetWriter& art, const PieceSet& pieces) {
    auto c = std::make_shared<Canvas>(Width, Height);
    cairo_t* cr = c->Cr();
    PlayScreen(cr, art, pieces);
    // Dims the finished play screen over the whole canvas; whatever is painted after this keeps
    // its full brightness.
    Palette::Shadow.Use(cr, 0.45);
    cairo_paint(cr);
    DrawCentred(cr, Find(art, "Sprites/UI/Chest Glow"), Width / 2.0, 300, 0.9, 0.9);
    // Covers y 250 to 770, hiding part of the glow painted before it. The banner comes next and
    // spans 218 to 306, so it overlaps the panel's top edge.
    Draw(cr, Find(art, "Sprites/UI/Panel"), 40, 250, Width - 80, 520, 0.6);
    Draw(cr, Find(art, "Sprites/UI/Banner"), 70, 218, Width - 140, 88, 0.5);
    Label(cr, "Level 12", Width / 2.0, 270, 28, Palette::White);
    // Each row is x, y and scale; the middle star is larger and higher. The loop fills the first
    // two and leaves the third empty.
    const double stars[][3] = {{170, 370, 0.5}, {270, 350, 0.62}, {370, 370, 0.5}};
    for (int i = 0; i < 3; ++i)
        DrawCentred(cr, Find(art, i < 2 ? "Sprites/UI/Star Filled" : "Sprites/UI/Star Empty"), stars[i][0],
                    stars[i][1], stars[i][2]);
    DrawCentred(cr, Find(art, "Sprites/UI/Chest Open"), Width / 2.0, 505, 0.62);
    Draw(cr, Find(art, "Sprites/UI/Slider Track"), 130, 590, 280, 26, 0.55);
    // Shares the track's left edge and height, and covers 190 of its 280 pixels, about 68%.
    Draw(cr, Find(art, "Sprites/UI/Slider Fill"), 130, 590, 190, 26, 0.55);
    Draw(cr, Find(art, "Sprites/UI/Button Primary"), 120, 640, 300, 84, 0.5);
    Label(cr, "Next", Width / 2.0, 689, 28, Palette::White);
    DrawCentred(cr, Find(art, "Sprites/UI/Button Round"), 190, 800, 0.45);
    DrawCentred(cr, Find(art, "Sprites/UI/Button Round"), 350, 800, 0.45);
    auto icon = [&](const char* name, double cx, double cy) {
        const auto& e = Find(art, std::string("Sprites/UI/Icons/") + name);
        cairo_save(cr);
        Palette::Ink.Use(cr);
        cairo_translate(cr, cx - 18, cy - 18);
        cairo_scale(cr, 36.0 / e.Image->Width(), 36.0 / e.Image->Height());
        cairo_mask_surface(cr, e.Image->Surface(), 0, 0);
        cairo_restore(cr);
    };
    icon("Home", 190, 798);
    icon("Retry", 350, 798);
    return c;
}

} // namespace Varnet::Art
