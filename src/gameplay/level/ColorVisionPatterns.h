#pragma once

#include "colors/ColorVision.h"
#include "colors/CvdRemapper.h"
#include "colors/InterpolationMode.h"
#include "gameplay/level/Level.h"

#include <array>
#include <cstddef>
#include <map>
#include <tuple>

namespace Varnet::Gameplay {

// The corner colours a level is painted with for each colour-vision mode: the authored ones for
// Normal, else the remap that keeps every two cells of the board, as that player sees them, at
// least the level's segment threshold apart (LevelValidator::Threshold of its Difficulty).
//
// A remap takes up to a few milliseconds, so each one is kept for the rest of the run. The cache
// is keyed by what the result depends on (size, corner colours, threshold, painting mode and
// colour-vision mode), so a reloaded pack whose colours changed is remapped again.
class ColorVisionPatterns {
public:
    // The result for `level`; the reference stays valid until Clear. A level without a pattern
    // gets transparent-black corners and no search.
    static const Colors::CvdRemapper::Result& For(const Level& level, Colors::ColorVision vision,
                                                  InterpolationMode mode);
    // The authored corners of `level`'s pattern, top-left, top-right, bottom-left, bottom-right.
    static Colors::CvdRemapper::CornerColors Authored(const Level& level);

    static std::size_t CachedCount() { return Cache().size(); }
    // Remaps run (cache misses) since the run started or the last Clear.
    static int Searches() { return _Searches; }
    static void Clear();

private:
    struct Key {
        int Width = 0;
        int Height = 0;
        int Mode = 0;
        int Vision = 0;
        double Threshold = 0.0;
        std::array<float, 16> Corners{};
        // Spelled out: the browser's standard library has no <=> for std::array.
        bool operator<(const Key& o) const {
            return std::tie(Width, Height, Mode, Vision, Threshold, Corners) <
                   std::tie(o.Width, o.Height, o.Mode, o.Vision, o.Threshold, o.Corners);
        }
    };

    static std::map<Key, Colors::CvdRemapper::Result>& Cache();
    static inline int _Searches = 0;
};

} // namespace Varnet::Gameplay
