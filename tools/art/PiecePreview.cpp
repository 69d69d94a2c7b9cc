/*
 * Paints sample boards from the piece images, so a theme can be judged without the game. Shapes
 * picks a template for each cell so that tabs meet notches, CellColour gives each cell its tint,
 * and Place puts one image on the canvas with its cell centre at a given point. Board combines the
 * three in layers. Cells are numbered row by row from the top left, and Board and Shapes must
 * agree on that numbering.
 */
#include "PiecePreview.h"

#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace Varnet::Art {

Rgb PiecePreview::CellColour(int c, int r, int width, int height) {
    const Rgb corners[] = {{0.98, 0.62, 0.58}, {0.99, 0.84, 0.5}, {0.6, 0.55, 0.93}, {0.36, 0.78, 0.74}};
    // Dividing by width - 1 makes the first and last columns hit the corner colours exactly; a
    // board one cell wide uses 0 and avoids dividing by zero.
    const double u = width > 1 ? static_cast<double>(c) / (width - 1) : 0.0;
    const double v = height > 1 ? static_cast<double>(r) / (height - 1) : 0.0;
    const Rgb mixed = corners[0].Mix(corners[1], u).Mix(corners[2].Mix(corners[3], u), v);
    // A straight mix greys out in the middle; keep the corners' chroma so the preview stays lively.
    auto chroma = [](const Rgb& k) { return std::max({k.R, k.G, k.B}) - std::min({k.R, k.G, k.B}); };
    const double want = (chroma(corners[0]) * (1 - u) + chroma(corners[1]) * u) * (1 - v) +
                        (chroma(corners[2]) * (1 - u) + chroma(corners[3]) * u) * v;
    const double have = chroma(mixed);
    // A grey mix has no hue to strengthen, and the ratio below would divide by nearly zero.
    if (have <= 1e-6) return mixed;
    // Goes 55% of the way from the mixed chroma to the wanted one by stretching each channel away
    // from the mean. In the middle of a 3 x 3 board the mix has 0.045 and 0.4225 is wanted, so k
    // is about 5.6 and the chroma rises to about 0.25. At the corners the two agree and the colour
    // stays as it is.
    const double mean = (mixed.R + mixed.G + mixed.B) / 3.0, k = 1.0 + 0.55 * (want / have - 1.0);
    auto push = [&](double x) { return std::clamp(mean + (x - mean) * k, 0.0, 1.0); };
    return {push(mixed.R), push(mixed.G), push(mixed.B)};
}

void PiecePreview::Place(cairo_t* cr, const PieceArt::Image& image, bool flip, int rotation,
                         const Rgb& colour, double alpha, double cx, double cy, double scale) {
    // The flip comes before the turn, matching how the templates define mirrored and how
    // PieceLayout::Edges works out the sides.
    PieceArt::Image placed = flip ? image.Mirrored() : image;
    placed = placed.Rotated(rotation / 90);
    auto tinted = placed.Pixels->Tinted(colour.R, colour.G, colour.B, alpha);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // The offset is in image pixels because the scale is already set, so the image's cell centre
    // lands on (cx, cy) at any size.
    cairo_set_source_surface(cr, tinted->Surface(), -placed.CentreX, -placed.CentreY);
    // The filter belongs to the current source, so it has to be set after the source and again for
    // each image.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

std::vector<int> PiecePreview::Shapes(int width, int height) {
    const auto& templates = PieceLayout::Templates();
    // Keeps the edges of the cells already chosen, which the cells to the right and below must
    // match.
    std::vector<std::string> chosen(static_cast<std::size_t>(width * height));
    std::vector<int> out;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            std::string need = "????";
            if (r == 0) need[0] = 'F';
            if (c == width - 1) need[1] = 'F';
            if (c == 0) need[2] = 'F';
            if (r == height - 1) need[3] = 'F';
            // A tab asks for a notch and a notch for a tab; anything else leaves the side open.
            auto opposite = [](char e) { return e == 'K' ? 'H' : e == 'H' ? 'K' : '?'; };
            if (c > 0) need[2] = opposite(chosen[static_cast<std::size_t>(r * width + c - 1)][1]);
            if (r > 0) need[0] = opposite(chosen[static_cast<std::size_t>((r - 1) * width + c)][3]);
            int pick = 0;
            for (std::size_t k = 0; k < templates.size(); ++k) {
                const std::string e = PieceLayout::Edges(templates[k]);
                bool fits = true;
                for (int d = 0; d < 4; ++d)
                    if (need[static_cast<std::size_t>(d)] != '?' &&
                        need[static_cast<std::size_t>(d)] != e[static_cast<std::size_t>(d)])
                        fits = false;
                // A straight side may only lie on the board's rim. In a 4 x 4 board the cell at
                // column 3, row 1 needs "KFH?", and template 5, the bottom-right corner "KFHF",
                // would match first; this test rejects it, so template 15, "KFHK", is taken.
                if ((e[0] == 'F' && r != 0) || (e[2] == 'F' && c != 0) || (e[1] == 'F' && c != width - 1) ||
                    (e[3] == 'F' && r != height - 1))
                    fits = false;
                if (fits) {
                    pick = static_cast<int>(k);
                    break;
                }
            }
            // When nothing fits, pick is still 0 and the cell gets template 0. That happens on
            // boards one cell wide or high, since no template is straight on two opposite sides.
            chosen[static_cast<std::size_t>(r * width + c)] =
                PieceLayout::Edges(templates[static_cast<std::size_t>(pick)]);
            out.push_back(pick);
        }
    return out;
}

std::shared_ptr<Canvas> PiecePreview::Board(const PieceSet& set, int width, int height, Style style,
                                            double gap, double cellPixels) {
    // The gap is a fraction of a cell. With cells of 100 and a gap of 0.25 the pitch is 125, the
    // margin 45, and the first centre lies at 107.5.
    const double pitch = cellPixels * (1.0 + gap);
    // Tabs reach a quarter of a cell beyond their own, so this margin holds them and leaves some
    // space for the shadows.
    const double margin = cellPixels * 0.45;
    auto canvas = std::make_shared<Canvas>(static_cast<int>(std::ceil(pitch * width + 2 * margin)),
                                           static_cast<int>(std::ceil(pitch * height + 2 * margin)));
    cairo_t* cr = canvas->Cr();
    const double scale = cellPixels / PieceLayout::Cell;
    const std::vector<int> shapes = Shapes(width, height);
    const auto& templates = PieceLayout::Templates();
    auto centre = [&](int i, double& x, double& y) {
        x = margin + pitch * (i % width + 0.5);
        y = margin + pitch * (i / width + 0.5);
    };
    // Shadows under everything, then bodies, then the keys and outlines above them: the game's
    // draw orders 59, 60 and 61.
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < width * height; ++i) {
            const PieceLayout::Template& t =
                templates[static_cast<std::size_t>(shapes[static_cast<std::size_t>(i)])];
            double x, y;
            centre(i, x, y);
            const Rgb own = CellColour(i % width, i / width, width, height);
            if (pass == 0)
                Place(cr, set.Shadows.at(t.shadow), t.mirrored, 0, Palette::White, 1.0, x, y, scale);
            if (pass == 1)
                Place(cr, set.Bodies[static_cast<std::size_t>(t.body - 1)], t.mirrored, t.rotation, own, 1.0,
                      x, y, scale);
            if (pass != 2) continue;
            // This style draws no keys, so the tabs keep the colour of their own piece.
            if (style == Style::Outline) {
                Place(cr, set.Outlines[static_cast<std::size_t>(t.body - 1)], t.mirrored, t.rotation,
                      {0, 0, 0}, 0.5, x, y, scale);
                continue;
            }
            // Each key takes the tint of the cell its tab reaches into, the same colour that
            // cell's own body received in pass 1.
            for (const PieceLayout::Key& key : t.keys) {
                int c = i % width, r = i / width;
                if (key.side == Side::Up) --r;
                if (key.side == Side::Down) ++r;
                if (key.side == Side::Left) --c;
                if (key.side == Side::Right) ++c;
                const Rgb neighbour = CellColour(c, r, width, height);
                Place(cr, set.Keys[static_cast<std::size_t>(key.image)], false, key.rotation, neighbour, 1.0,
                      x, y, scale);
            }
        }
    return canvas;
}

} // namespace Varnet::Art
