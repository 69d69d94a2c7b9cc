/*
 * Paints each board of a level pack, measures how far apart its cells look, and checks the pack
 * and its difficulty segments against a set of rules. Control runs from Main or LoadAndValidate
 * through LoadPack, which gathers the assets and the error lines logged while loading them, into
 * Validate. Validate walks the levels in ID order, assigns each to a segment by position and
 * collects a tally per segment plus one shared list of failure texts. The tallies then become
 * report rows, which ToText prints. A broken rule never stops the run; it adds a line to the list,
 * and the remaining checks go on.
 */
#include "gameplay/level/LevelValidator.h"

#include "colors/BoardPainter.h"
#include "colors/Ciede2000.h"
#include "colors/CvdRemapper.h"
#include "gameplay/level/ColorVisionPatterns.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <ostream>
#include <set>

namespace Varnet::Gameplay {

namespace {

// The names and order level selection places its segments in.
constexpr const char* SegmentNames[] = {"Easy",   "Beginner", "Novice",    "Medium", "Hard",
                                        "Expert", "Master",   "Legendary", "Insane"};

// The closest pair of cells on one board and how regular its gradient steps are. Smallest starts
// at infinity so the first pair measured replaces it; a board with fewer than two cells keeps
// infinity and the -1 indices, and so passes every threshold.
struct BoardMeasure {
    double Smallest = std::numeric_limits<double>::infinity();
    int CellA = -1;
    int CellB = -1;
    double Evenness = 1.0;
};

// Compares every cell with every other, not just neighbours, because a player may confuse two
// pieces from opposite ends of the board. A 4x6 board has 24 cells and so 24 * 23 / 2 = 276 pairs,
// which is why the colours are converted to Lab once, before the loops.
BoardMeasure Measure(const Level& level, InterpolationMode mode) {
    const std::vector<Engine::Color> cells = LevelValidator::PaintBoard(level, mode);
    std::vector<Colors::Ciede2000::Lab> labs;
    labs.reserve(cells.size());
    for (const Engine::Color& c : cells)
        labs.push_back(Colors::Ciede2000::FromColor(c));

    BoardMeasure m;
    for (std::size_t i = 0; i < labs.size(); ++i) {
        for (std::size_t j = i + 1; j < labs.size(); ++j) {
            const double d = Colors::Ciede2000::DeltaE(labs[i], labs[j]);
            // The strict comparison keeps the first pair found when several are equally close, so
            // the cells named in a failure do not vary between runs.
            if (d < m.Smallest) {
                m.Smallest = d;
                m.CellA = static_cast<int>(i);
                m.CellB = static_cast<int>(j);
            }
        }
    }
    // How alike the steps between side-by-side cells look: 1 when all are the same size.
    double smallestStep = std::numeric_limits<double>::infinity();
    double largestStep = 0.0;
    const int w = level.BoardWidth;
    for (int i = 0; i < static_cast<int>(labs.size()); ++i) {
        // Feeds one neighbouring pair into both extremes. The smallest and largest steps are
        // captured by reference and add up over the whole board.
        const auto step = [&](int j) {
            const double d = Colors::Ciede2000::DeltaE(labs[static_cast<std::size_t>(i)],
                                                       labs[static_cast<std::size_t>(j)]);
            smallestStep = std::min(smallestStep, d);
            largestStep = std::max(largestStep, d);
        };
        // Cells are numbered row by row, so i + 1 is the right neighbour except in the last
        // column, and i + w is the cell below. At width 4, cell 3 has no right neighbour, since (3
        // + 1) % 4 is 0, but is still compared with cell 7. A width of zero never reaches the
        // modulo, because PaintBoard then returns no cells.
        if ((i + 1) % w != 0) step(i + 1);
        if (i + w < static_cast<int>(labs.size())) step(i + w);
    }
    // Steps of 2.0 to 4.0 give 0.5. When no step differs from zero, or the board has a single
    // cell, the result is 0 and the division is avoided.
    m.Evenness = largestStep > 0.0 ? smallestStep / largestStep : 0.0;
    return m;
}

// Positions pass through a set, so a cell listed twice counts once: {0, 3, 3, 5} gives 3.
int FixedCount(const Level& level) {
    switch (level.FixedPieceAlgo) {
    case FixedPiece::Deterministic:
        return static_cast<int>(
            std::set<int>(level.FixedPiecePositions.begin(), level.FixedPiecePositions.end()).size());
    case FixedPiece::Random:
        return level.NoOfFixedPieces;
    case FixedPiece::None:
        break;
    }
    return 0;
}

// Takes its values by copy because sorting reorders them, and the caller's list must stay as it
// was. An even count averages the middle two: {1, 2, 4, 9} gives 3. An empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

std::string Size(const Level& level) {
    return std::to_string(level.BoardWidth) + "x" + std::to_string(level.BoardHeight);
}

std::string Fixed2(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

// Starting value for running minimums. It survives when nothing was measured and then prints as
// "inf".
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Running totals for one segment while Validate walks the levels. The level pointers do not own
// anything, so the caller's list must outlive the tally. The three-element arrays are indexed by
// position in Colors::Deficiencies, and these indices must stay in step with the columns ToText
// prints.
struct SegmentTally {
    std::string Name;
    std::vector<const Level*> Levels;
    std::vector<double> Smallest;
    std::vector<double> Evenness;
    double FixedShare = 0.0;
    int Failures = 0;
    std::array<double, 3> SeenAuthored{Infinity, Infinity, Infinity};
    std::array<double, 3> SeenRemapped{Infinity, Infinity, Infinity};
    std::array<int, 3> AuthoredBelow{};
    std::array<int, 3> RemappedBelow{};
    std::array<int, 3> AuthoredBelowOne{};
};

} // namespace

// The smallest colour difference allowed between two cells of a board, falling from 5.0 to 1.5 as
// the segments get harder. A name not in the table, including the row for levels outside every
// segment, gets 1.0.
double LevelValidator::Threshold(std::string_view segment) {
    static const std::map<std::string_view, double> thresholds = {
        {"Easy", 5.0},   {"Beginner", 4.2}, {"Novice", 3.5},    {"Medium", 3.0}, {"Hard", 2.6},
        {"Expert", 2.2}, {"Master", 1.9},   {"Legendary", 1.7}, {"Insane", 1.5}};
    const auto it = thresholds.find(segment);
    return it != thresholds.end() ? it->second : 1.0;
}

const char* LevelValidator::ModeName(InterpolationMode mode) {
    switch (mode) {
    case InterpolationMode::RGB:
        return "RGB";
    case InterpolationMode::HSL:
        return "HSL";
    case InterpolationMode::HSV:
        return "HSV";
    case InterpolationMode::OKLab:
        return "OKLab";
    }
    return "?";
}

// Gives an empty list when the size is not positive or there is no pattern, so callers can loop
// over the result without checking the level first.
std::vector<Engine::Color> LevelValidator::PaintBoard(const Level& level, InterpolationMode mode) {
    if (level.BoardWidth <= 0 || level.BoardHeight <= 0 || !level.ColorPattern) return {};
    std::vector<Engine::Color> cells(static_cast<std::size_t>(level.Cells()));
    const Colors::ColorPattern& p = *level.ColorPattern;
    Colors::BoardPainter::Paint(level.BoardWidth, level.BoardHeight, p.topLeftCorner, p.topRightCorner,
                                p.bottomLeftCorner, p.bottomRightCorner, mode, cells);
    return cells;
}

double LevelValidator::SmallestDeltaE(const Level& level, InterpolationMode mode) {
    return Colors::Ciede2000::SmallestDifference(PaintBoard(level, mode));
}

double LevelValidator::SmallestSeenDeltaE(const Level& level, InterpolationMode mode,
                                          Colors::ColorVision vision, bool remapped) {
    // A board that cannot be painted reports a difference of 0, which is below every threshold and
    // therefore counts as failing rather than passing.
    if (level.BoardWidth <= 0 || level.BoardHeight <= 0 || !level.ColorPattern) return 0.0;
    // Measured afresh from the corners, not taken from what the search reported of itself.
    const Colors::CvdRemapper::CornerColors corners =
        remapped ? ColorVisionPatterns::For(level, vision, mode).Corners
                 : ColorVisionPatterns::Authored(level);
    return Colors::CvdRemapper::SmallestSeenDifference(
        Colors::CvdRemapper::Paint(level.BoardWidth, level.BoardHeight, corners, mode), vision);
}

// Expects both lists in ascending ID order, as the catalogue loaders return them: segments are
// matched to names by position, and levels to segments by index. Load failures go first into the
// report, so a level that was left out at load still makes the report fail.
LevelValidator::Report
LevelValidator::Validate(const std::vector<std::shared_ptr<const Level>>& levels,
                         const std::vector<std::shared_ptr<const DifficultySegmentation>>& segments,
                         InterpolationMode mode, const std::vector<std::string>& loadFailures,
                         bool colorVision) {
    Report report;
    report.Mode = mode;
    report.ColorVision = colorVision;
    report.Failures = loadFailures;
    std::vector<std::string>& failures = report.Failures;

    if (levels.size() > MaxLevels)
        failures.push_back("Pack: " + std::to_string(levels.size()) +
                           " levels, but the saved star arrays hold " + std::to_string(MaxLevels));

    // Segments: the nine that level selection expects, covering the pack exactly.
    constexpr std::size_t expected = std::size(SegmentNames);
    if (segments.size() != expected)
        failures.push_back("Segments: " + std::to_string(segments.size()) + " found, level selection needs " +
                           std::to_string(expected));
    long long covered = 0;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const DifficultySegmentation& segment = *segments[s];
        // Guards the name table: segments beyond the expected ones have no name to compare with,
        // but their colour is still checked and their levels still counted.
        if (s < expected && segment.Difficulty != SegmentNames[s])
            failures.push_back("Segment " + std::to_string(segment.ID) + ": named '" + segment.Difficulty +
                               "', level selection expects '" + SegmentNames[s] + "' in place " +
                               std::to_string(s + 1));
        Engine::Color banner;
        if (!Engine::Color::TryParseHtml(segment.BannerColor.c_str(), banner))
            failures.push_back("Segment '" + segment.Difficulty + "': BannerColor '" + segment.BannerColor +
                               "' is not an HTML colour");
        covered += segment.NumberOfLevels;
    }
    if (covered != static_cast<long long>(levels.size()))
        failures.push_back("Segments: their NumberOfLevels add up to " + std::to_string(covered) +
                           ", the pack has " + std::to_string(levels.size()) + " levels");

    std::vector<SegmentTally> tallies;
    for (const auto& segment : segments) {
        tallies.emplace_back();
        tallies.back().Name = segment->Difficulty;
    }
    SegmentTally unplaced;
    unplaced.Name = "(no segment)";

    bool reportedGap = false;
    std::size_t segmentIndex = 0;
    // One past the last level index of the current segment. With segments of 10 and 20 levels,
    // indices 0 to 9 fall in the first, 10 to 29 in the second, and index 30 in none.
    long long segmentEnd = segments.empty() ? 0 : segments[0]->NumberOfLevels;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const Level& level = *levels[k];
        // A loop rather than a single test, so that a segment with no levels is stepped over at
        // once.
        while (segmentIndex < segments.size() && static_cast<long long>(k) >= segmentEnd) {
            ++segmentIndex;
            if (segmentIndex < segments.size()) segmentEnd += segments[segmentIndex]->NumberOfLevels;
        }
        // There is one tally per segment, in the same order, so the index serves both lists. The
        // reference stays valid because the tallies do not grow inside this loop.
        SegmentTally& tally = segmentIndex < tallies.size() ? tallies[segmentIndex] : unplaced;
        tally.Levels.push_back(&level);
        // Remembers the length of the failure list so that everything added for this level can be
        // credited to its segment at the end of the pass.
        const std::size_t before = failures.size();
        const std::string name = "Level " + std::to_string(level.ID);

        // Repeated IDs are reported each time, but a misplaced ID only once, because one gap
        // shifts every level after it. With IDs 1, 2, 4, 5, index 2 holds 4 where 3 belongs; 5 is
        // then also out of place but adds no line.
        if (k > 0 && level.ID == levels[k - 1]->ID) {
            failures.push_back(name + ": ID used twice");
        } else if (level.ID != static_cast<int>(k) + 1 && !reportedGap) {
            failures.push_back(name + ": found at index " + std::to_string(k) + " where ID " +
                               std::to_string(k + 1) + " belongs (IDs must run 1, 2, 3 ... without gaps)");
            reportedGap = true;
        }
        if (level.Difficulty != tally.Name)
            failures.push_back(name + ": Difficulty '" + level.Difficulty +
                               "' but the segments list it under '" + tally.Name + "'");

        // The level's own rules (a cell fixed twice, every piece fixed, the size limit, ...) are
        // the ones the catalogue enforces at load.
        if (std::string problem = level.Problem(); !problem.empty()) {
            // A level that breaks its own rules is not painted or measured, so it adds nothing to
            // the segment's colour figures.
            failures.push_back(name + ": " + problem);
        } else {
            const int fixed = FixedCount(level);
            tally.FixedShare += static_cast<double>(fixed) / static_cast<double>(level.Cells());

            const BoardMeasure m = Measure(level, mode);
            tally.Smallest.push_back(m.Smallest);
            tally.Evenness.push_back(m.Evenness);
            // The threshold follows the segment the level falls into by position, not the
            // Difficulty text written in the level.
            const double threshold = Threshold(tally.Name);
            // Written as a negated comparison so that a NaN counts as a failure; a plain "less
            // than" would let it through.
            if (!(m.Smallest >= threshold))
                failures.push_back(name + " (" + Size(level) + ", pattern '" + level.ColorPattern->Name +
                                   "'): cells " + std::to_string(m.CellA) + " and " +
                                   std::to_string(m.CellB) + " differ by only " + Fixed2(m.Smallest) +
                                   ", below the " + tally.Name + " threshold of " + Fixed2(threshold));
            // Without the colour-vision option the loop does not run, leaving the minimums at
            // infinity and the counts at zero.
            for (std::size_t v = 0; colorVision && v < Colors::Deficiencies.size(); ++v) {
                const Colors::ColorVision vision = Colors::Deficiencies[v];
                const double authored = SmallestSeenDeltaE(level, mode, vision, false);
                const double remapped = SmallestSeenDeltaE(level, mode, vision, true);
                tally.SeenAuthored[v] = std::min(tally.SeenAuthored[v], authored);
                tally.SeenRemapped[v] = std::min(tally.SeenRemapped[v], remapped);
                // An authored board that falls short for a colour-vision deficiency is only
                // counted. Only the remapped board, the one meant to make up for it, adds a
                // failure.
                if (!(authored >= threshold)) ++tally.AuthoredBelow[v];
                // A fixed mark for cells that are nearly alike. No threshold is lower than 1.0, so
                // these boards are always among those counted as below their threshold.
                if (!(authored >= 1.0)) ++tally.AuthoredBelowOne[v];
                if (!(remapped >= threshold)) ++tally.RemappedBelow[v];
                if (!(remapped >= threshold))
                    failures.push_back(name + " (" + Size(level) + ", pattern '" + level.ColorPattern->Name +
                                       "'): seen " + std::string(Colors::ColorVisionLabel(vision)) +
                                       ", the remapped board's closest cells differ by only " +
                                       Fixed2(remapped) + ", below the " + tally.Name + " threshold of " +
                                       Fixed2(threshold));
            }
        }
        tally.Failures += static_cast<int>(failures.size() - before);
    }

    // Added last, and only when it holds levels, so a pack fully covered by its segments shows no
    // extra row. It is moved from here and not used again.
    if (!unplaced.Levels.empty()) tallies.push_back(std::move(unplaced));
    for (const SegmentTally& tally : tallies) {
        SegmentRow row;
        row.Segment = tally.Name;
        row.Levels = static_cast<int>(tally.Levels.size());
        row.Threshold = Threshold(tally.Name);
        row.Failures = tally.Failures;
        if (!tally.Levels.empty()) {
            const auto cells = [](const Level* l) { return l->Cells(); };
            // Ordered by cell count alone. On a tie the first smallest and the last largest are
            // taken, so a 4x6 followed by a 6x4, both 24 cells, reads "4x6 .. 6x4".
            const auto [smallest, largest] =
                std::minmax_element(tally.Levels.begin(), tally.Levels.end(),
                                    [&](const Level* a, const Level* b) { return cells(a) < cells(b); });
            row.Sizes = Size(**smallest) + " .. " + Size(**largest);
            row.FixedShare = tally.FixedShare / static_cast<double>(tally.Levels.size());
        }
        // A segment whose levels all broke their own rules has no measurements, and taking the
        // minimum of an empty list would dereference its end.
        if (!tally.Smallest.empty()) {
            row.MinDeltaE = *std::min_element(tally.Smallest.begin(), tally.Smallest.end());
            row.MedianDeltaE = Median(tally.Smallest);
            row.Evenness = Median(tally.Evenness);
        }
        row.SeenAuthored = tally.SeenAuthored;
        row.SeenRemapped = tally.SeenRemapped;
        row.AuthoredBelow = tally.AuthoredBelow;
        row.RemappedBelow = tally.RemappedBelow;
        row.AuthoredBelowOne = tally.AuthoredBelowOne;
        report.Rows.push_back(std::move(row));
    }
    return report;
}

std::string LevelValidator::Report::ToText() const {
    std::string out = std::string("Levels painted in ") + ModeName(Mode) + "\n";
    // Reused for each formatted piece. snprintf cuts text that does not fit, so a long segment
    // name cannot overrun it.
    char line[384];
    std::snprintf(line, sizeof line, "%-12s %6s  %-16s %6s  %8s  %8s  %8s  %9s  %8s", "Segment", "Levels",
                  "Sizes", "Fixed", "Min dE", "Median", "Evenness", "Threshold", "Failures");
    out += line;
    // Each colour-vision column: the segment's smallest difference as seen, authored / remapped.
    if (ColorVision) {
        std::snprintf(line, sizeof line, "  %-13s  %-13s  %-13s", "Protan a/r", "Deutan a/r", "Tritan a/r");
        out += line;
    }
    out += "\n";
    int levels = 0;
    for (const SegmentRow& row : Rows) {
        // The widths must match the header's: "%5.1f%%" fills the six characters of the "Fixed"
        // column, and "%6.2f/%-6.2f" below fills the thirteen of each colour-vision column.
        std::snprintf(line, sizeof line, "%-12s %6d  %-16s %5.1f%%  %8.2f  %8.2f  %8.2f  %9.1f  %8d",
                      row.Segment.c_str(), row.Levels, row.Sizes.c_str(), row.FixedShare * 100.0,
                      row.MinDeltaE, row.MedianDeltaE, row.Evenness, row.Threshold, row.Failures);
        out += line;
        for (std::size_t v = 0; ColorVision && v < Colors::Deficiencies.size(); ++v) {
            std::snprintf(line, sizeof line, "  %6.2f/%-6.2f", row.SeenAuthored[v], row.SeenRemapped[v]);
            out += line;
        }
        out += "\n";
        levels += row.Levels;
    }
    // Pack-wide line per deficiency: the counts are summed over the rows, while the closest
    // differences take the minimum.
    for (std::size_t v = 0; ColorVision && v < Colors::Deficiencies.size(); ++v) {
        int authoredBelow = 0, remappedBelow = 0, belowOne = 0;
        double authored = Infinity, remapped = Infinity;
        for (const SegmentRow& row : Rows) {
            authoredBelow += row.AuthoredBelow[v];
            remappedBelow += row.RemappedBelow[v];
            belowOne += row.AuthoredBelowOne[v];
            authored = std::min(authored, row.SeenAuthored[v]);
            remapped = std::min(remapped, row.SeenRemapped[v]);
        }
        out += "Seen " + std::string(Colors::ColorVisionLabel(Colors::Deficiencies[v])) + ": authored " +
               std::to_string(authoredBelow) + " of " + std::to_string(levels) +
               " boards below their threshold, " + std::to_string(belowOne) + " below 1.0 (closest " +
               Fixed2(authored) + "), remapped " + std::to_string(remappedBelow) + " (closest " +
               Fixed2(remapped) + ")\n";
    }
    if (Failures.empty()) {
        out += "All " + std::to_string(levels) + " levels pass.\n";
    } else {
        out += std::to_string(Failures.size()) + " problem(s):\n";
        for (const std::string& failure : Failures)
            out += "  " + failure + "\n";
    }
    return out;
}

namespace {

// Owns the loaded assets. It must live as long as a validation of them runs, because the tallies
// point into its levels.
struct LoadedPack {
    std::vector<std::shared_ptr<const Level>> Levels;
    std::vector<std::shared_ptr<const DifficultySegmentation>> Segments;
    std::vector<std::string> Failures;
};

// Loads exactly the named pack, without falling back to the default one, so the report cannot
// describe a different pack from the one asked for.
LoadedPack LoadPack(const std::string& pack) {
    LoadedPack loaded;
    // Everything is read afresh so that a failure remembered by the cache is reported again.
    Engine::Resources::Unload();
    // Declared before the sink is installed because the lambda refers to it: errors are copied
    // into the failure list, and every message is still passed on to the earlier sink.
    Engine::Debug::Sink previous;
    previous = Engine::Debug::SetSink([&](Engine::LogLevel level, const std::string& text) {
        if (level == Engine::LogLevel::Error) loaded.Failures.push_back(text);
        if (previous) previous(level, text);
    });
    loaded.Levels = LevelManager::LoadLevels(pack);
    loaded.Segments = LevelManager::LoadDifficultySegments();
    // The lambda holds references to locals of this function, so the earlier sink has to be back
    // in place before it returns.
    Engine::Debug::SetSink(std::move(previous));
    return loaded;
}

} // namespace

// Leaves registering the asset types to the caller, unlike Main.
LevelValidator::Report LevelValidator::LoadAndValidate(const std::string& pack, InterpolationMode mode) {
    const LoadedPack loaded = LoadPack(pack);
    return Validate(loaded.Levels, loaded.Segments, mode, loaded.Failures);
}

// Returns 0 when the report passes and 1 otherwise, fit for use as a process exit status. Only the
// pack's own mode decides this; the other modes are printed for comparison.
int LevelValidator::Main(std::ostream& out, const std::string& pack, bool colorVision) {
    // Must come before loading, because the asset types have to be known by then and registering
    // drops the resource cache.
    LevelManager::RegisterAssetTypes();
    const LoadedPack loaded = LoadPack(pack);
    const Report report = Validate(loaded.Levels, loaded.Segments, PackMode, loaded.Failures, colorVision);
    out << report.ToText();
    for (InterpolationMode mode :
         {InterpolationMode::RGB, InterpolationMode::HSL, InterpolationMode::HSV, InterpolationMode::OKLab}) {
        if (mode == PackMode) continue;
        // The same loaded pack is measured again, so load failures are included in each mode's
        // problem count.
        const Report other = Validate(loaded.Levels, loaded.Segments, mode, loaded.Failures);
        std::vector<double> smallest;
        std::vector<double> evenness;
        for (const SegmentRow& row : other.Rows) {
            smallest.push_back(row.MinDeltaE);
            // One value per segment, so the printed median gives each segment equal weight however
            // many levels it has.
            evenness.push_back(row.Evenness);
        }
        out << "In " << ModeName(mode) << ": " << other.Failures.size() << " problem(s), smallest dE "
            << Fixed2(smallest.empty() ? 0.0 : *std::min_element(smallest.begin(), smallest.end()))
            << ", median segment evenness " << Fixed2(Median(evenness)) << "\n";
    }
    return report.Passed() ? 0 : 1;
}

} // namespace Varnet::Gameplay
