#include "AdArt.h"

#include "IconGlyphs.h"
#include "Shapes.h"

#include <string>

namespace Varnet::Art {

namespace {

const std::string Section = "Sprites/Ads";
constexpr int Width = 840;
constexpr int Height = 600;

struct Corners {
    Rgb TopLeft, TopRight, BottomLeft, BottomRight;
};

// A four-corner gradient over the path, the puzzle's own picture.
void FillGradient(cairo_t* cr, const Corners& c, double x, double y, double w, double h) {
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, x, y);
    cairo_mesh_pattern_line_to(mesh, x + w, y);
    cairo_mesh_pattern_line_to(mesh, x + w, y + h);
    cairo_mesh_pattern_line_to(mesh, x, y + h);
    const Rgb order[4] = {c.TopLeft, c.TopRight, c.BottomRight, c.BottomLeft};
    for (unsigned i = 0; i < 4; ++i)
        cairo_mesh_pattern_set_corner_color_rgb(mesh, i, order[i].R, order[i].G, order[i].B);
    cairo_mesh_pattern_end_patch(mesh);
    cairo_set_source(cr, mesh);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(mesh);
}

// A board of rounded tiles in a gradient, one tile lifted out of its cell and resting beside it,
// and a white badge carrying the feature's glyph.
std::shared_ptr<Canvas> Poster(const Corners& corners, const std::string& glyph, int columns, int rows) {
    auto c = std::make_shared<Canvas>(Width, Height);
    cairo_t* cr = c->Cr();
    auto plate = [](cairo_t* k) { Shapes::RoundedRect(k, 0, 0, Width, Height, 48); };
    Palette::PaperShade.Use(cr);
    plate(cr);
    cairo_fill(cr);

    const double boardX = 72, boardY = 60, boardW = 520, boardH = 480;
    const double gap = 10, tileW = (boardW - gap * (columns - 1)) / columns,
                 tileH = (boardH - gap * (rows - 1)) / rows;
    const int liftedColumn = columns - 1, liftedRow = 0;
    // The gradient is drawn once over the whole board and cut by the tiles, so neighbours match.
    Canvas board(Width, Height);
    FillGradient(board.Cr(), corners, boardX, boardY, boardW, boardH);
    Canvas tiles(Width, Height);
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col) {
            if (r == liftedRow && col == liftedColumn) continue;
            Shapes::RoundedRect(tiles.Cr(), boardX + col * (tileW + gap), boardY + r * (tileH + gap), tileW,
                                tileH, 18);
        }
    cairo_set_source_rgb(tiles.Cr(), 1, 1, 1);
    cairo_fill(tiles.Cr());
    // The empty cell of the lifted tile, a soft well.
    Palette::Line.Use(cr, 0.8);
    Shapes::RoundedRect(cr, boardX + liftedColumn * (tileW + gap), boardY + liftedRow * (tileH + gap), tileW,
                        tileH, 18);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_source_surface(cr, board.Surface(), 0, 0);
    cairo_mask_surface(cr, tiles.Surface(), 0, 0);
    cairo_restore(cr);

    // The lifted tile floats up and to the right, with its shadow under it.
    const double liftX = boardX + liftedColumn * (tileW + gap) + 48,
                 liftY = boardY + liftedRow * (tileH + gap) + 24;
    auto lifted = [=](cairo_t* k) { Shapes::RoundedRect(k, liftX, liftY, tileW, tileH, 18); };
    Shapes::SoftShadow(*c, lifted, 0, 12, 16, 0.28);
    Canvas piece(Width, Height);
    FillGradient(piece.Cr(), corners, boardX + 48, boardY + 24, boardW, boardH);
    Canvas pieceMask(Width, Height);
    lifted(pieceMask.Cr());
    cairo_set_source_rgb(pieceMask.Cr(), 1, 1, 1);
    cairo_fill(pieceMask.Cr());
    cairo_save(cr);
    cairo_set_source_surface(cr, piece.Surface(), 0, 0);
    cairo_mask_surface(cr, pieceMask.Surface(), 0, 0);
    cairo_restore(cr);
    Shapes::Stroke(cr, lifted, Palette::White, 5, 0.9);

    // The badge on the right: the feature at a glance.
    const double cx = 700, cy = 300, radius = 104;
    auto badge = [=](cairo_t* k) { Shapes::Circle(k, cx, cy, radius); };
    Shapes::SoftShadow(*c, badge, 0, 8, 14, 0.22);
    Palette::White.Use(cr);
    badge(cr);
    cairo_fill(cr);
    IconGlyphs::DrawAt(cr, glyph, cx - 64, cy - 64, 128, Palette::AccentDark);
    return c;
}

std::shared_ptr<Canvas> Strip() {
    // White with a soft shadow along its lower edge, so the banner sits above the screen.
    auto c = std::make_shared<Canvas>(256, 160);
    auto path = [](cairo_t* k) { cairo_rectangle(k, -40, -40, 336, 176); };
    Shapes::SoftShadow(*c, path, 0, 6, 10, 0.18);
    Palette::White.Use(c->Cr());
    path(c->Cr());
    cairo_fill(c->Cr());
    Palette::Line.Use(c->Cr(), 0.8);
    cairo_rectangle(c->Cr(), 0, 134, 256, 2);
    cairo_fill(c->Cr());
    return c;
}

std::shared_ptr<Canvas> Tag() {
    auto c = std::make_shared<Canvas>(120, 64);
    Palette::White.Use(c->Cr());
    Shapes::RoundedRect(c->Cr(), 0, 0, 120, 64, 32);
    cairo_fill(c->Cr());
    return c;
}

} // namespace

void AdArt::Draw(AssetWriter& out) {
    const std::string ads = "Sprites/Ads/";
    out.Save(ads + "Time Mode",
             Poster({Palette::Peach, Palette::Coral, Palette::Gold, Palette::Lavender}, "Time", 4, 4), {},
             Section);
    out.Save(ads + "Moves Mode",
             Poster({Palette::Mint, Palette::Sky, Palette::Accent, Palette::Lavender}, "Moves", 4, 4), {},
             Section);
    out.Save(ads + "Themes",
             Poster({Palette::Lavender, Palette::Peach, Palette::Sky, Palette::Mint}, "Themes", 3, 3), {},
             Section);
    out.Save(ads + "Relax Mode",
             Poster({Palette::Sky, Palette::Mint, Palette::Lavender, Palette::Peach}, "Relax", 5, 4), {},
             Section);
    out.Save(ads + "Banner", Strip(), SpriteSettings::NineSlice(24, 40, 24, 24), Section);
    // White, tinted by the game; a pill whose round ends stay round at any width.
    out.Save(ads + "Tag", Tag(), SpriteSettings::NineSlice(31, 31, 31, 31), Section);
}

} // namespace Varnet::Art
