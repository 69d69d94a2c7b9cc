#pragma once

#include "colors/ColorVision.h"
#include "colors/InterpolationMode.h"
#include "gameplay/level/DifficultySegmentation.h"
#include "gameplay/level/Level.h"
#include "platform/math/Color.h"
#include "save/PlayerData.h"

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Varnet::Gameplay {

// Checks a level pack before it ships: every level's fields, the catalogue's shape (IDs 1..N
// without gaps, no more levels than the saved arrays have slots, nine segments that add up to the pack), and
// whether every board can be solved by eye: its gradient is painted as the game paints it and the smallest
// CIEDE2000 difference between any two cells must reach the segment's threshold.
//
// Thresholds: 1.0 is about the smallest difference most people notice, so no fair board may go
// below it. Early segments ask for far more, so that new players on small boards tell cells apart
// at a glance, and the margin narrows as boards grow and the puzzle is meant to get subtler:
//   Easy 5.0, Beginner 4.2, Novice 3.5, Medium 3.0, Hard 2.6, Expert 2.2, Master 1.9,
//   Legendary 1.7, Insane 1.5; any other segment name 1.0.
// Pure: Validate looks only at what it is given; LoadAndValidate is the resource-reading wrapper
// that `prismory --validate-levels` runs.
class LevelValidator {
public:
    // The mode the shipped pack is tuned for and the game paints in.
    static constexpr InterpolationMode PackMode = InterpolationMode::OKLab;
    // The saved star and hint arrays have one slot per level.
    static constexpr std::size_t MaxLevels = Save::PlayerData::LevelSlots;

    struct SegmentRow {
        std::string Segment;
        int Levels = 0;
        std::string Sizes;       // "4x5 .. 6x8" (width x height)
        double FixedShare = 0.0; // mean share of cells fixed at the start, 0..1
        double MinDeltaE = 0.0;  // the smallest of the levels' smallest differences
        double MedianDeltaE = 0.0;
        double Evenness = 0.0; // median over levels of smallest / largest neighbour step
        double Threshold = 0.0;
        int Failures = 0;
        // With the colour-vision check, one entry per deficiency in Colors::Deficiencies order:
        // the smallest difference between two cells as that player sees them, over the segment's
        // boards as authored and as remapped, and how many boards of each fall below the threshold.
        std::array<double, 3> SeenAuthored{};
        std::array<double, 3> SeenRemapped{};
        std::array<int, 3> AuthoredBelow{};
        std::array<int, 3> RemappedBelow{};
        // Authored boards with two cells closer than 1.0 as seen: no answer by colour at all.
        std::array<int, 3> AuthoredBelowOne{};
    };

    struct Report {
        InterpolationMode Mode = PackMode;
        bool ColorVision = false; // the rows carry the colour-vision columns
        std::vector<SegmentRow> Rows;
        // One clear line per problem, naming the level (or segment) and what is wrong.
        std::vector<std::string> Failures;
        bool Passed() const { return Failures.empty(); }
        // The segment table, then the failures.
        std::string ToText() const;
    };

    static double Threshold(std::string_view segment);
    static const char* ModeName(InterpolationMode mode);

    // The board's cell colours, row by row from the top, painted from its pattern in `mode`.
    static std::vector<Engine::Color> PaintBoard(const Level& level, InterpolationMode mode);
    // The smallest difference between any two distinct cells of the painted board.
    static double SmallestDeltaE(const Level& level, InterpolationMode mode);

    // The smallest difference between two cells of the painted board as a player with `vision`
    // sees it: painted from the authored corners, or from the ones that player is given.
    static double SmallestSeenDeltaE(const Level& level, InterpolationMode mode, Colors::ColorVision vision,
                                     bool remapped);

    // `levels` in catalogue order, `segments` ascending by ID. `loadFailures` are problems met
    // while loading (levels left out), reported first. With `colorVision`, every board is also
    // seen through each deficiency's simulation, authored and remapped; a remapped board below its
    // segment's threshold is a failure (an authored one is only counted).
    static Report Validate(const std::vector<std::shared_ptr<const Level>>& levels,
                           const std::vector<std::shared_ptr<const DifficultySegmentation>>& segments,
                           InterpolationMode mode, const std::vector<std::string>& loadFailures = {},
                           bool colorVision = false);

    // Loads `pack` and the segments through Resources (asset types registered), turning every
    // error logged meanwhile into a failure, and validates them.
    static Report LoadAndValidate(const std::string& pack, InterpolationMode mode);

    // `prismory --validate-levels [--cvd]`: the table and failures for PackMode and one summary
    // line for each other mode, written to `out`. Returns 0 when the pack passes in PackMode (and,
    // with `colorVision`, every remapped board passes too), else 1.
    static int Main(std::ostream& out, const std::string& pack = "A", bool colorVision = false);
};

} // namespace Varnet::Gameplay
