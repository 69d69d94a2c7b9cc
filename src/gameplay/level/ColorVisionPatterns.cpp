/*
 * Looks up, or computes once, the corner colours for a board under a given colour vision. For
 * gathers the inputs of the search into a Key, returns the stored result on a match and otherwise
 * runs the remapper and stores what it gives. The map is shared by the whole program and is
 * emptied only by Clear.
 */
#include "gameplay/level/ColorVisionPatterns.h"

#include "gameplay/level/LevelValidator.h"

namespace Varnet::Gameplay {

Colors::CvdRemapper::CornerColors ColorVisionPatterns::Authored(const Level& level) {
    if (!level.ColorPattern) return {};
    const Colors::ColorPattern& p = *level.ColorPattern;
    return {p.topLeftCorner, p.topRightCorner, p.bottomLeftCorner, p.bottomRightCorner};
}

const Colors::CvdRemapper::Result& ColorVisionPatterns::For(const Level& level, Colors::ColorVision vision,
                                                            InterpolationMode mode) {
    const Colors::CvdRemapper::CornerColors authored = Authored(level);
    Key key;
    key.Width = level.BoardWidth;
    key.Height = level.BoardHeight;
    key.Mode = static_cast<int>(mode);
    key.Vision = static_cast<int>(vision);
    key.Threshold = LevelValidator::Threshold(level.Difficulty);
    // Four corners of four channels fill the 16 floats: corner 2, bottom-left, takes 8 to 11. The
    // floats are compared exactly, so the slightest colour change makes a new key.
    for (std::size_t k = 0; k < authored.size(); ++k) {
        key.Corners[4 * k] = authored[k].r;
        key.Corners[4 * k + 1] = authored[k].g;
        key.Corners[4 * k + 2] = authored[k].b;
        key.Corners[4 * k + 3] = authored[k].a;
    }
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    Colors::CvdRemapper::Result result;
    result.Corners = authored;
    // Only a board the painter can paint is searched; anything else keeps what it has.
    if (level.ColorPattern && level.BoardWidth >= 1 && level.BoardHeight >= 1) {
        ++_Searches;
        result = Colors::CvdRemapper::Remap(level.BoardWidth, level.BoardHeight, authored, mode, vision,
                                            key.Threshold);
    }
    // A std::map never moves its entries on insertion, so references handed out earlier survive
    // later misses.
    return cache.emplace(key, result).first->second;
}

void ColorVisionPatterns::Clear() {
    Cache().clear();
    _Searches = 0;
}

std::map<ColorVisionPatterns::Key, Colors::CvdRemapper::Result>& ColorVisionPatterns::Cache() {
    static std::map<Key, Colors::CvdRemapper::Result> cache;
    return cache;
}

} // namespace Varnet::Gameplay
