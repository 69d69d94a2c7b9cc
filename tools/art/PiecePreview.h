#pragma once

#include "Canvas.h"
#include "Palette.h"
#include "PieceSet.h"

#include <memory>

namespace Varnet::Art {

// A small board assembled the way the game assembles it: shapes chosen first-fit from the
// template list, each child turned as the layout says, keys in the colour of the cell they reach
// into. It is the contact sheet's proof that images and templates agree.
class PiecePreview {
public:
    enum class Style { Keys, Outline };

    static std::shared_ptr<Canvas> Board(const PieceSet& set, int width, int height, Style style, double gap,
                                         double cellPixels);
    // Picks template indices for a board the way the game's generator does.
    static std::vector<int> Shapes(int width, int height);

    // Draws one image as a child of a piece at (cx, cy): mirrored and turned as the template
    // says, tinted like the game's sprite colour, `scale` screen pixels per texture pixel.
    static void Place(cairo_t* cr, const PieceArt::Image& image, bool flip, int rotation, const Rgb& colour,
                      double alpha, double cx, double cy, double scale);
    // The cell colours of the previews: a soft four-corner gradient.
    static Rgb CellColour(int c, int r, int width, int height);
};

} // namespace Varnet::Art
