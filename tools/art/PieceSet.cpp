/*
 * Renders every image of one theme into a PieceSet, using a single PieceArt built on that theme's
 * tab outline.
 */
#include "PieceSet.h"

#include "TabShape.h"

namespace Varnet::Art {

PieceSet PieceSet::Make(int theme) {
    PieceSet set;
    set.Theme = theme;
    const PieceArt art(TabShape::ForTheme(theme));
    // Bodies count from 1 in PieceArt but from 0 in the arrays, so body 4 lands in slot 3.
    for (int body = 1; body <= 4; ++body) {
        set.Bodies[static_cast<std::size_t>(body - 1)] = art.Body(body);
        set.Outlines[static_cast<std::size_t>(body - 1)] = art.Outline(body);
        for (int number = 1; number <= 4; ++number)
            set.Shadows[std::string(1, PieceLayout::ShadowLetter(body)) + std::to_string(number)] =
                art.Shadow(body, number);
    }
    for (int side = 0; side < 4; ++side)
        set.Keys[static_cast<std::size_t>(side)] = art.Key(static_cast<Side>(side));
    return set;
}

} // namespace Varnet::Art
