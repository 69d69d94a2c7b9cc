/*
 * Draws sprites and assembled pictures onto one labelled sheet and saves it as a PNG. Write works
 * in two passes over the same data: the first adds up heights, because the canvas needs its size
 * before anything can be drawn, and the second draws at the matching offsets. Text writes titles
 * and captions, and Fit scales sprites into their tiles. A spacing number changed in one pass has
 * to change in the other, or the drawing drifts from the measured height.
 */
#include "ContactSheet.h"

#include "Palette.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace Varnet::Art {

namespace {

constexpr int SheetWidth = 2600;
constexpr int Margin = 48;
constexpr int Tile = 184;
constexpr int ImageBox = 150;
constexpr int LabelHeight = 40;
constexpr Rgb Backdrop{0.74, 0.75, 0.78};

struct Row {
    std::string Title;
    std::vector<std::size_t> Items;
};

// With maxWidth above zero, x is the left edge of a box: text that is too wide is shrunk to fit,
// and the result is centred. Size 15 text with an advance of 328 in a 164 box drops to 7.5. At
// zero, x is simply where the text starts.
void Text(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& colour, bool bold,
          double maxWidth = 0.0) {
    cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    if (maxWidth > 0.0) {
        if (e.x_advance > maxWidth) {
            cairo_set_font_size(cr, size * maxWidth / e.x_advance);
            cairo_text_extents(cr, text.c_str(), &e);
        }
        x += (maxWidth - e.x_advance) / 2;
    }
    colour.Use(cr);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void Fit(cairo_t* cr, const Canvas& image, double x, double y, double w, double h) {
    // The cap of 1.0 keeps small sprites at their own size. A 300x150 image in a 150x140 box gets
    // 0.5 and is drawn 150x75, 32.5 below the top of the box.
    const double s = std::min({w / image.Width(), h / image.Height(), 1.0});
    cairo_save(cr);
    cairo_translate(cr, x + (w - image.Width() * s) / 2, y + (h - image.Height() * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, image.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace

bool ContactSheet::Write(const std::string& path, const std::vector<AssetWriter::Entry>& entries,
                         const std::vector<Picture>& pictures) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Only neighbouring entries are grouped, so a section that comes back after another one
        // opens a second block with the same title.
        if (rows.empty() || rows.back().Title != entries[i].Section) rows.push_back({entries[i].Section, {}});
        rows.back().Items.push_back(i);
    }
    const int perLine = (SheetWidth - 2 * Margin) / Tile;
    int height = Margin + 90;
    for (const Row& row : rows) {
        // Rounds up: with 13 tiles to a line, 13 items take one line and 14 take two.
        const int lines = (static_cast<int>(row.Items.size()) + perLine - 1) / perLine;
        height += 56 + lines * (Tile + LabelHeight - 10) + 24;
    }
    // The assembled boards go in rows of whatever fits, labels under each row.
    struct Placed {
        int X;
        int Line;
    };
    std::vector<Placed> placed;
    std::vector<int> lineHeights{0};
    int x = Margin;
    for (const Picture& p : pictures) {
        // The x > Margin test lets a picture wider than the sheet stay on a fresh line instead of
        // leaving an empty one before it. Pictures 540 wide land at 48, 620, 1192 and 1764, and a
        // fifth wraps.
        if (x > Margin && x + p.Image->Width() > SheetWidth - Margin) {
            x = Margin;
            lineHeights.push_back(0);
        }
        placed.push_back({x, static_cast<int>(lineHeights.size()) - 1});
        x += p.Image->Width() + 32;
        lineHeights.back() = std::max(lineHeights.back(), p.Image->Height());
    }
    height += 70;
    std::vector<int> lineTops;
    for (int h : lineHeights) {
        lineTops.push_back(height);
        height += h + LabelHeight + 24;
    }
    height += Margin;

    Canvas sheet(SheetWidth, height);
    cairo_t* cr = sheet.Cr();
    Backdrop.Use(cr);
    cairo_paint(cr);
    Text(cr, "Prismory sprites", Margin, Margin + 40, 44, Palette::Ink, true);

    int y = Margin + 90;
    for (const Row& row : rows) {
        Text(cr, row.Title, Margin, y + 34, 26, Palette::Ink, true);
        y += 56;
        for (std::size_t k = 0; k < row.Items.size(); ++k) {
            const AssetWriter::Entry& e = entries[row.Items[k]];
            const int col = static_cast<int>(k) % perLine;
            if (k > 0 && col == 0) y += Tile + LabelHeight - 10;
            const double tx = Margin + col * Tile;
            cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
            Shapes::RoundedRect(cr, tx + 4, y, Tile - 8, Tile + LabelHeight - 24, 14);
            cairo_fill(cr);
            Fit(cr, *e.Image, tx + (Tile - ImageBox) / 2.0, y + 10, ImageBox, ImageBox - 10);
            std::string label = e.Path;
            // rfind with position 0 tests for a prefix, so "Sprites/Tutorial/Hand" under
            // "Sprites/Tutorial" is labelled "Hand"; other paths stay whole.
            if (label.rfind(row.Title + "/", 0) == 0) label = label.substr(row.Title.size() + 1);
            Text(cr, label, tx + 10, y + ImageBox + 14, 15, Palette::Ink, false, Tile - 20);
            Text(cr, std::to_string(e.Image->Width()) + "x" + std::to_string(e.Image->Height()), tx + 10,
                 y + ImageBox + 34, 12, Palette::InkSoft, false, Tile - 20);
        }
        y += Tile + LabelHeight - 10 + 24;
    }
    Text(cr, "Assembled as the templates assemble them", Margin, y + 40, 26, Palette::Ink, true);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Placed& p = placed[i];
        const int top = lineTops[static_cast<std::size_t>(p.Line)];
        const int h = lineHeights[static_cast<std::size_t>(p.Line)];
        sheet.Paint(*pictures[i].Image, p.X, top + (h - pictures[i].Image->Height()) / 2);
        Text(cr, pictures[i].Label, p.X, top + h + 28, 17, Palette::Ink, false);
    }
    return sheet.WritePng(path);
}

} // namespace Varnet::Art
