#pragma once

#include "Canvas.h"
#include "PieceLayout.h"
#include "SpriteSettings.h"
#include "TabShape.h"

#include <array>
#include <memory>

namespace Varnet::Art {

// The piece images of one theme. Every image is white (the game tints it) and carries the cell
// centre as its pivot, so all children of a piece sit at the piece's origin and only turn.
class PieceArt {
public:
    // An image with the cell centre marked, in pixels from its top-left corner.
    struct Image {
        std::shared_ptr<Canvas> Pixels;
        double CentreX = 0.0;
        double CentreY = 0.0;

        Image Rotated(int quarterTurns) const; // counter-clockwise on screen
        Image Mirrored() const;
        SpriteSettings Settings() const;
    };

    explicit PieceArt(const TabShape& shape);

    Image Body(int body) const;
    Image Outline(int body) const;
    // The body turned by the shadow number's rotation, blurred and dropped a little.
    Image Shadow(int body, int number) const;
    Image Key(Side side) const;

private:
    const TabShape& _shape;

    // The closed outline of a cell whose top-left corner is at (x0, y0) with these sides.
    void CellPath(cairo_t* cr, double x0, double y0, const std::array<PieceLayout::SideKind, 4>& sides) const;
    void TabCurve(cairo_t* cr, Side side, double x0, double y0, bool inwards, bool moveFirst) const;
    Image Draw(const std::array<PieceLayout::SideKind, 4>& sides, bool outline) const;
};

} // namespace Varnet::Art
