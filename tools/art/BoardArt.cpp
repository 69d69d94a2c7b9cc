#include "BoardArt.h"

#include "PieceLayout.h"
#include "Shapes.h"

#include <cmath>

namespace Varnet::Art {

namespace {

constexpr double PiecePpu = PieceLayout::Cell;
const std::string Section = "Board and tray";
constexpr int KeyboardRingSize = 320;

std::shared_ptr<Canvas> SquarePiece() {
    // Opaque to the last pixel: it is the finished picture's tile and the board's particle mask.
    auto c = std::make_shared<Canvas>(PieceLayout::Cell, PieceLayout::Cell);
    cairo_set_source_rgb(c->Cr(), 1, 1, 1);
    cairo_paint(c->Cr());
    return c;
}

std::shared_ptr<Canvas> Cell() {
    // An empty cell: a faint rounded well the holder tints; the piece covers it completely.
    auto c = std::make_shared<Canvas>(PieceLayout::Cell, PieceLayout::Cell);
    cairo_t* cr = c->Cr();
    auto path = [](cairo_t* k) { Shapes::RoundedRect(k, 10, 10, 236, 236, 26); };
    path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    // The inner shadow along the top edge makes the well read as sunk into the plate.
    Canvas inner(PieceLayout::Cell, PieceLayout::Cell);
    cairo_t* ir = inner.Cr();
    cairo_rectangle(ir, 0, 0, 256, 256);
    Shapes::RoundedRect(ir, 10, 16, 236, 236, 26);
    cairo_set_fill_rule(ir, CAIRO_FILL_RULE_EVEN_ODD);
    Palette::Shadow.Use(ir, 0.22);
    cairo_fill(ir);
    inner.Blur(8);
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    c->Paint(inner, 0, 0);
    cairo_restore(cr);
    return c;
}

std::shared_ptr<Canvas> HintDot() {
    auto c = std::make_shared<Canvas>(64, 64);
    cairo_t* cr = c->Cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, 32);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return c;
}

std::shared_ptr<Canvas> BoardBackground() {
    // White, so GameData's board colour tints it; a faint rim keeps the plate's edge soft.
    auto c = std::make_shared<Canvas>(160, 160);
    Shapes::RoundedRect(c->Cr(), 0, 0, 160, 160, 40);
    cairo_set_source_rgb(c->Cr(), 1, 1, 1);
    cairo_fill(c->Cr());
    c->ShadeRim(10, 0.06);
    return c;
}

std::shared_ptr<Canvas> DeckSlot() {
    auto c = std::make_shared<Canvas>(256, 256);
    cairo_t* cr = c->Cr();
    auto path = [](cairo_t* k) { Shapes::RoundedRect(k, 8, 8, 240, 240, 52); };
    path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
    Canvas inner(256, 256);
    cairo_t* ir = inner.Cr();
    cairo_rectangle(ir, -20, -20, 296, 296);
    Shapes::RoundedRect(ir, 8, 16, 240, 240, 52);
    cairo_set_fill_rule(ir, CAIRO_FILL_RULE_EVEN_ODD);
    Palette::Shadow.Use(ir, 0.16);
    cairo_fill(ir);
    inner.Blur(10);
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    c->Paint(inner, 0, 0);
    cairo_restore(cr);
    Shapes::Stroke(cr, path, Palette::White, 3, 0.7);
    return c;
}

std::shared_ptr<Canvas> TrayBackground() {
    auto c = std::make_shared<Canvas>(256, 192);
    auto path = [](cairo_t* k) { Shapes::RoundedRect(k, 16, 12, 224, 160, 56); };
    Shapes::SoftShadow(*c, path, 0, 6, 12, 0.14);
    Palette::Paper.Use(c->Cr(), 0.92);
    path(c->Cr());
    cairo_fill(c->Cr());
    return c;
}

std::shared_ptr<Canvas> KeyboardRing() {
    // The keyboard's highlight around a cell or a tray piece: a teal ring on a white halo edged
    // with a faint shadow, so it reads on the palest and the darkest gradients alike. The cell is the
    // middle 256 px; the ring runs just outside it, clear of the pieces' tabs.
    auto c = std::make_shared<Canvas>(KeyboardRingSize, KeyboardRingSize);
    auto path = [](cairo_t* k) { Shapes::RoundedRect(k, 26, 26, 268, 268, 46); };
    Shapes::Stroke(c->Cr(), path, Palette::Shadow, 36, 0.22);
    Shapes::Stroke(c->Cr(), path, Palette::White, 26, 0.95);
    Shapes::Stroke(c->Cr(), path, Palette::AccentDark, 13);
    return c;
}

std::shared_ptr<Canvas> Plain(int size) {
    auto c = std::make_shared<Canvas>(size, size);
    cairo_set_source_rgb(c->Cr(), 1, 1, 1);
    cairo_paint(c->Cr());
    return c;
}

} // namespace

void BoardArt::Draw(AssetWriter& out) {
    const SpriteSettings cell = SpriteSettings::PivotAt(128, 128, 256, 256, PiecePpu);
    out.Save("Square Piece", SquarePiece(), cell, Section);
    out.Save("Sprites/Square Piece", SquarePiece(), cell, Section);
    out.Save("Sprites/Cell", Cell(), cell, Section);
    out.Save("Sprites/Pieces/Dot", HintDot(), SpriteSettings::PivotAt(32, 32, 64, 64, PiecePpu), Section);
    // 40 px of corner at 400 px per unit: the plate's 0.1-unit margin around the cells.
    out.Save("Sprites/Board Background", BoardBackground(), SpriteSettings::NineSlice(48, 48, 48, 48, 400),
             Section);
    // 1.6 units across at scale 1: room for a piece and its tabs.
    out.Save("Sprites/Deck Slot", DeckSlot(), SpriteSettings::NineSlice(64, 64, 64, 64, 160), Section);
    out.Save("Sprites/Tray Background", TrayBackground(), SpriteSettings::NineSlice(76, 80, 76, 72, 256),
             Section);
    out.Save("Sprites/Keyboard Ring", KeyboardRing(),
             SpriteSettings::PivotAt(KeyboardRingSize / 2, KeyboardRingSize / 2, KeyboardRingSize,
                                     KeyboardRingSize, PiecePpu),
             Section);
    out.Save("Sprites/Tray Mask", Plain(64), SpriteSettings::PivotAt(32, 32, 64, 64, 64), Section);
    out.Save("Sprites/UI/White", Plain(8), SpriteSettings::NineSlice(2, 2, 2, 2), "Sprites/UI");
}

} // namespace Varnet::Art
