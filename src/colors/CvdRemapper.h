#pragma once

#include <array>
#include <vector>

#include "colors/ColorVision.h"
#include "colors/InterpolationMode.h"
#include "platform/math/Color.h"

namespace Varnet::Colors {

// Chooses new corner colours for a board so that a player with a colour-vision deficiency can
// still tell every two cells apart, while the board stays as close as it can to the authored one.
//
// What the player sees is the board painted as the game paints it, then passed through
// CvdSimulation. The search moves each corner's OKLab lightness and hue (its chroma is kept,
// short of what the sRGB gamut clips) and, among the corners it finds that keep every pair of
// seen cells at least `threshold` CIEDE2000 apart, keeps the ones nearest the authored corners
// in OKLab. Pure and deterministic: the same board always gives the same corners.
class CvdRemapper {
public:
    // Top-left, top-right, bottom-left, bottom-right.
    using CornerColors = std::array<Engine::Color, 4>;

    struct Result {
        CornerColors Corners;
        // The smallest difference between two cells as the player sees the remapped board.
        double SmallestSeen = 0.0;
        // True when SmallestSeen reaches the threshold; false only for a board no corners found
        // by the search could rescue (the result is then the best it found).
        bool MeetsThreshold = false;
        // False when the authored corners already met the threshold and came back untouched.
        bool Changed = false;
        // Boards painted and measured, for the benchmark and the tests.
        int Evaluations = 0;
    };

    // Normal vision, or a board that already passes, returns the authored corners. Alpha of
    // every corner is kept. Throws std::invalid_argument for a side below 1.
    static Result Remap(int width, int height, const CornerColors& authored, Gameplay::InterpolationMode mode,
                        ColorVision vision, double threshold);

    // The board painted from `corners` in `mode`, row by row from the top.
    static std::vector<Engine::Color> Paint(int width, int height, const CornerColors& corners,
                                            Gameplay::InterpolationMode mode);
    // The smallest CIEDE2000 difference between two cells of `cells` as seen under `vision`
    // (infinity for fewer than two cells).
    static double SmallestSeenDifference(const std::vector<Engine::Color>& cells, ColorVision vision);
};

} // namespace Varnet::Colors
