/*
 * Composes two finished pictures from the theme's piece images and hands both to the AssetWriter.
 * Each picture paints its own backdrop and then calls Board, which asks PiecePreview which
 * template belongs in each cell and paints the cells through DrawPiece. One piece on each board is
 * shown picked up, so it is painted last, a little larger and with its shadow. Positions are
 * canvas pixels, with y growing downwards.
 */
#include "PictureArt.h"

#include "PiecePreview.h"
#include "Shapes.h"

#include <cmath>

namespace Varnet::Art {

namespace {

// One template drawn whole at (cx, cy): shadow, body and its keys in the neighbours' colours.
void DrawPiece(cairo_t* cr, const PieceSet& set, int index, int c, int r, int width, int height, double cx,
               double cy, double scale, double shadowAlpha) {
    const PieceLayout::Template& t = PieceLayout::Templates()[static_cast<std::size_t>(index)];
    // The shadow image is already drawn for the piece's turn, so it is mirrored when the template
    // is but placed with rotation 0. The body takes both the mirror and the turn.
    PiecePreview::Place(cr, set.Shadows.at(t.shadow), t.mirrored, 0, Palette::White, shadowAlpha, cx, cy,
                        scale);
    PiecePreview::Place(cr, set.Bodies[static_cast<std::size_t>(t.body - 1)], t.mirrored, t.rotation,
                        PiecePreview::CellColour(c, r, width, height), 1.0, cx, cy, scale);
    // Keys follow the body because each one covers a tab with the colour of the cell that tab
    // reaches into. They are not mirrored: side and rotation already describe the placed piece.
    for (const PieceLayout::Key& key : t.keys) {
        int nc = c, nr = r;
        if (key.side == Side::Up) --nr;
        if (key.side == Side::Down) ++nr;
        if (key.side == Side::Left) --nc;
        if (key.side == Side::Right) ++nc;
        PiecePreview::Place(cr, set.Keys[static_cast<std::size_t>(key.image)], false, key.rotation,
                            PiecePreview::CellColour(nc, nr, width, height), 1.0, cx, cy, scale);
    }
}

// A board of width x height cells of `cell` pixels centred on (cx, cy), with the piece at
// (liftC, liftR) picked up and floating at `lift` pixels off its cell.
void Board(Canvas& canvas, const PieceSet& set, int width, int height, double cx, double cy, double cell,
           int liftC, int liftR, double liftX, double liftY) {
    cairo_t* cr = canvas.Cr();
    const std::vector<int> shapes = PiecePreview::Shapes(width, height);
    const double scale = cell / PieceLayout::Cell;
    const double x0 = cx - cell * width / 2.0, y0 = cy - cell * height / 2.0;
    // The plate reaches a tenth of a cell beyond the board, 15 pixels for cells of 150. It takes
    // the context as an argument so that the shadow and the fill share one outline.
    auto plate = [&](cairo_t* k) {
        Shapes::RoundedRect(k, x0 - cell * 0.1, y0 - cell * 0.1, cell * (width + 0.2), cell * (height + 0.2),
                            cell * 0.1);
    };
    Shapes::SoftShadow(canvas, plate, 0, cell * 0.06, cell * 0.12, 0.2);
    Palette::PaperShade.Mix(Palette::Line, 0.4).Use(cr);
    plate(cr);
    cairo_fill(cr);
    // The lifted piece's empty cell shows as a soft well.
    Shapes::RoundedRect(cr, x0 + liftC * cell + cell * 0.04, y0 + liftR * cell + cell * 0.04, cell * 0.92,
                        cell * 0.92, cell * 0.1);
    Palette::White.Use(cr, 0.35);
    cairo_fill(cr);
    // Pass 0 draws the seated pieces and pass 1 only the lifted one, so no neighbour can paint
    // over it. Seated pieces have shadow alpha 0.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < width * height; ++i) {
            const int c = i % width, r = i / width;
            const bool lifted = c == liftC && r == liftR;
            if (lifted != (pass == 1)) continue;
            const double px = x0 + (c + 0.5) * cell + (lifted ? liftX : 0.0);
            const double py = y0 + (r + 0.5) * cell + (lifted ? liftY : 0.0);
            DrawPiece(cr, set, shapes[static_cast<std::size_t>(i)], c, r, width, height, px, py,
                      scale * (lifted ? 1.08 : 1.0), lifted ? 1.0 : 0.0);
        }
}

std::shared_ptr<Canvas> Icon(const PieceSet& set) {
    auto c = std::make_shared<Canvas>(512, 512);
    cairo_t* cr = c->Cr();
    auto tile = [](cairo_t* k) { Shapes::RoundedRect(k, 0, 0, 512, 512, 112); };
    Shapes::FillVertical(cr, tile, 0, 512, Palette::Paper, Palette::PaperShade);
    // The clip keeps the board's painting inside the rounded tile; the restore lifts it again.
    cairo_save(cr);
    tile(cr);
    cairo_clip(cr);
    // The piece at column 1, row 0 would sit at (321, 187); the lift floats it at (347, 157).
    Board(*c, set, 2, 2, 246, 262, 150, 1, 0, 26, -30);
    cairo_restore(cr);
    return c;
}

std::shared_ptr<Canvas> SharedImage(const PieceSet& set) {
    auto c = std::make_shared<Canvas>(1080, 1080);
    cairo_t* cr = c->Cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1080);
    cairo_pattern_add_color_stop_rgb(g, 0, Palette::Paper.R, Palette::Paper.G, Palette::Paper.B);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.92, 0.95);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the gradient, so this gives up only the local one.
    cairo_pattern_destroy(g);
    // A few quiet bokeh discs behind everything.
    const double discs[][3] = {
        {150, 220, 90}, {930, 160, 120}, {980, 880, 80}, {90, 900, 140}, {560, 1010, 60}};
    for (const auto& d : discs) {
        Shapes::Circle(cr, d[0], d[1], d[2]);
        Palette::White.Use(cr, 0.55);
        cairo_fill(cr);
    }
    cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 110);
    cairo_text_extents_t e;
    // Measuring uses the font and size currently set, so those calls must come first. Subtracting
    // the bearing and half the width centres the visible ink on 540, not the pen advance.
    cairo_text_extents(cr, "Prismory", &e);
    cairo_move_to(cr, 540 - e.x_bearing - e.width / 2, 190);
    Palette::Ink.Use(cr);
    cairo_show_text(cr, "Prismory");
    // The cells span 240 to 840 across and 320 to 920 down, so the plate starts at 305, below the
    // title's baseline at 190.
    Board(*c, set, 4, 4, 540, 620, 150, 2, 1, 60, -70);
    return c;
}

} // namespace

void PictureArt::Draw(AssetWriter& out, const PieceSet& pieces) {
    out.Save("Icon", Icon(pieces), {}, "Pictures");
    out.Save("SharedImage", SharedImage(pieces), {}, "Pictures");
}

} // namespace Varnet::Art
