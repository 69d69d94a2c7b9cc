#include "colors/CvdRemapper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "colors/BoardPainter.h"
#include "colors/Ciede2000.h"
#include "colors/CvdSimulation.h"
#include "colors/OKLab.h"

namespace Varnet::Colors {

namespace {

using Engine::Color;

constexpr double Infinity = std::numeric_limits<double>::infinity();
// CIEDE2000 divides the lightness difference by S_L, which never exceeds 1.75 for lightness in
// [0, 100]; the other terms only add to it. So two cells whose CIELAB lightness differs by more than
// 1.75 x d are more than d apart, and the pair search can skip them.
constexpr double MaxLightnessWeight = 1.75;
// The search aims a little above the threshold so that what it measured is what the board keeps.
constexpr double Margin = 0.02;
// Corners grey enough that turning their hue changes nothing visible.
constexpr double NoHueChroma = 1e-4;
constexpr int MaxEvaluations = 4000;
// While a board is still short, how much shortfall (summed CIEDE2000) a unit of change (squared
// OKLab distance) must buy: a move that closes little of the gap but repaints a corner is refused.
constexpr double CostWeight = 10.0;
// Boards a search from one start may measure before another start gets its turn.
constexpr int ScoutBudget = 100;
// The finest step: about a hundredth of the lightness range and 2.3 degrees of hue.
constexpr double MinLightnessStep = 0.01;

struct SeenCell {
    Ciede2000::Lab Lab;
    int Cell = 0;
    double Chroma = 0.0; // CIELAB chroma, for the cheap bound in Shortfall
};

// Cells as the player sees them, in CIELAB: `byCell` in cell order, `sorted` by lightness for the
// pair search.
void SeeCells(const std::vector<Color>& cells, ColorVision vision, std::vector<SeenCell>& byCell,
              std::vector<SeenCell>& sorted) {
    byCell.clear();
    byCell.reserve(cells.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Ciede2000::Lab lab = Ciede2000::FromColor(CvdSimulation::Simulate(cells[k], vision));
        byCell.push_back({lab, static_cast<int>(k), std::hypot(lab.A, lab.B)});
    }
    sorted = byCell;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SeenCell& a, const SeenCell& b) { return a.Lab.L < b.Lab.L; });
}

// The smallest difference of any two cells.
double Smallest(const std::vector<SeenCell>& sorted) {
    double best = Infinity;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            if (sorted[j].Lab.L - sorted[i].Lab.L >= MaxLightnessWeight * best) break;
            best = std::min(best, Ciede2000::DeltaE(sorted[i].Lab, sorted[j].Lab));
        }
    }
    return best;
}

using CellPair = std::pair<int, int>;

// True when CIEDE2000 of the two cells is certainly at least `d`, from a bound far cheaper than the
// formula. Its terms: the lightness part is at least dL / 1.75; the chroma and hue parts together
// cover at least the a-b distance (a is only ever scaled up, by the same factor for both cells),
// divided by S_C = 1 + 0.045 C' (S_H is smaller), C' <= 1.5 C; and the rotation term takes at most
// 1 - sin(60 degrees) of them away, since R_T = -sin(2 dTheta) R_C with dTheta <= 30 and R_C <= 2.
// Only the search uses it: the final measure of a board is the full formula on every close pair.
bool SurelyApart(const SeenCell& x, const SeenCell& y, double dl, double d) {
    constexpr double Rotation = 1.0 - 0.8660254037844386;
    const double da = x.Lab.A - y.Lab.A, db = x.Lab.B - y.Lab.B;
    const double sc = 1.0 + 0.045 * 1.5 * std::max(x.Chroma, y.Chroma);
    const double light = dl / MaxLightnessWeight;
    return light * light + Rotation * (da * da + db * db) / (sc * sc) > d * d;
}

// How far the board is from keeping every pair `target` apart: the shortfalls of the pairs closer
// than that, summed. Zero when it does. Stops adding once past `cap`, where the caller has
// already seen enough to turn the board down, and names the pair that tipped it in `tipping`.
double Shortfall(const std::vector<SeenCell>& sorted, double target, double cap, CellPair& tipping) {
    double sum = 0.0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            const double dl = sorted[j].Lab.L - sorted[i].Lab.L;
            if (dl >= MaxLightnessWeight * target) break;
            if (SurelyApart(sorted[i], sorted[j], dl, target)) continue;
            const double d = Ciede2000::DeltaE(sorted[i].Lab, sorted[j].Lab);
            if (d < target) {
                sum += target - d;
                if (sum > cap) {
                    tipping = {sorted[i].Cell, sorted[j].Cell};
                    return sum;
                }
            }
        }
    }
    return sum;
}

// One corner in OKLab polar form: the search turns its hue and moves its lightness.
struct Corner {
    Color Authored;
    OKLab::Lab Lab;
    double Chroma = 0.0;
    double Hue = 0.0;
    bool HasHue = false;
};

constexpr int Dimensions = 8; // lightness and hue of each corner

struct Candidate {
    std::array<double, Dimensions> X{};
    CvdRemapper::CornerColors Corners{};
    double Cost = 0.0;      // squared OKLab distance from the authored corners, summed
    double Shortfall = 0.0; // see Shortfall (or a value past the cap it was measured against)
};

// Directions the search tries, as weights on (lightness, hue) of TL, TR, BL, BR. Besides each
// corner alone, whole-board moves: spreading lightness or hue top to bottom, left to right and
// corner to corner, and turning every hue together, which keeps the pattern's own look.
struct Direction {
    std::array<double, 4> Lightness{};
    std::array<double, 4> Hue{};
};

std::vector<Direction> Directions() {
    std::vector<Direction> out;
    const std::array<std::array<double, 4>, 3> spreads = {
        {{1.0, 1.0, -1.0, -1.0}, {1.0, -1.0, 1.0, -1.0}, {1.0, -1.0, -1.0, 1.0}}};
    for (const auto& s : spreads)
        out.push_back({s, {}});
    for (const auto& s : spreads)
        out.push_back({{}, s});
    out.push_back({{}, {1.0, 1.0, 1.0, 1.0}});
    for (int k = 0; k < 4; ++k) {
        Direction lightness, hue;
        lightness.Lightness[static_cast<std::size_t>(k)] = 1.0;
        hue.Hue[static_cast<std::size_t>(k)] = 1.0;
        out.push_back(lightness);
        out.push_back(hue);
    }
    return out;
}

class Search {
public:
    Search(int width, int height, const CvdRemapper::CornerColors& authored, Gameplay::InterpolationMode mode,
           ColorVision vision, double target)
        : _Width(width), _Height(height), _Mode(mode), _Vision(vision), _Target(target) {
        for (std::size_t k = 0; k < 4; ++k) {
            Corner& c = _Corners[k];
            c.Authored = authored[k];
            c.Lab = OKLab::FromColor(authored[k]);
            c.Chroma = std::hypot(c.Lab.A, c.Lab.B);
            c.HasHue = c.Chroma > NoHueChroma;
            c.Hue = c.HasHue ? std::atan2(c.Lab.B, c.Lab.A) : 0.0;
        }
    }

    int Evaluations() const { return _Evaluations; }

    // Fills the corners and cost of x; the seen difference is left for Measure.
    Candidate Place(const std::array<double, Dimensions>& x) const {
        Candidate c;
        c.X = x;
        for (std::size_t k = 0; k < 4; ++k) {
            const Corner& corner = _Corners[k];
            const double l = std::clamp(corner.Lab.L + x[2 * k], 0.0, 1.0);
            const double h = corner.Hue + x[2 * k + 1];
            Color moved = OKLab::ToColor({l, corner.Chroma * std::cos(h), corner.Chroma * std::sin(h)});
            moved.a = corner.Authored.a;
            // Unmoved corners stay bit for bit what was authored.
            if (x[2 * k] == 0.0 && x[2 * k + 1] == 0.0) moved = corner.Authored;
            c.Corners[k] = moved;
            const OKLab::Lab lab = OKLab::FromColor(moved);
            const double dl = lab.L - corner.Lab.L, da = lab.A - corner.Lab.A, db = lab.B - corner.Lab.B;
            c.Cost += dl * dl + da * da + db * db;
        }
        return c;
    }

    void Measure(Candidate& c, double cap) {
        ++_Evaluations;
        SeeCells(CvdRemapper::Paint(_Width, _Height, c.Corners, _Mode), _Vision, _ByCell, _Sorted);
        // Near a feasible board, the pairs that turned the last candidates down usually turn this
        // one down too; trying them first spares the full pair search.
        if (cap == 0.0) {
            for (const CellPair& pair : _Tipping) {
                const double d = Ciede2000::DeltaE(_ByCell[static_cast<std::size_t>(pair.first)].Lab,
                                                   _ByCell[static_cast<std::size_t>(pair.second)].Lab);
                if (d < _Target) {
                    c.Shortfall = _Target - d;
                    return;
                }
            }
        }
        CellPair tipping{-1, -1};
        c.Shortfall = Shortfall(_Sorted, _Target, cap, tipping);
        if (tipping.first >= 0 && std::find(_Tipping.begin(), _Tipping.end(), tipping) == _Tipping.end()) {
            if (_Tipping.size() == MaxTipping) _Tipping.pop_back();
            _Tipping.insert(_Tipping.begin(), tipping);
        }
    }

    // Feasibility first (less shortfall), then nearness to the authored corners.
    bool TryImprove(const std::array<double, Dimensions>& x, Candidate& incumbent) {
        Candidate c = Place(x);
        if (incumbent.Shortfall == 0.0) {
            // Feasible already: only a nearer board that stays feasible will do.
            if (c.Cost >= incumbent.Cost) return false;
            Measure(c, 0.0);
            if (c.Shortfall > 0.0) return false;
        } else {
            // Not yet: less shortfall, but not bought with any amount of change.
            const double room = incumbent.Shortfall + CostWeight * (incumbent.Cost - c.Cost);
            if (room <= 0.0) return false;
            Measure(c, room);
            if (c.Shortfall >= room && c.Shortfall > 0.0) return false;
        }
        incumbent = c;
        return true;
    }

    // Where one pattern search stands, so that it can be paused and taken up again.
    struct Progress {
        Candidate Best;
        double LightnessStep = 0.04;
        double HueStep = 0.16; // radians, about 9 degrees
    };

    // A pattern search: every direction in turn, each followed as long as it pays off, the steps
    // halved whenever a whole round finds nothing. Pauses once `budget` boards have been measured
    // while still short of the target.
    void Descend(Progress& p, int budget) {
        const int pauseAt = _Evaluations + budget;
        while (p.LightnessStep >= MinLightnessStep && _Evaluations < MaxEvaluations) {
            if (p.Best.Shortfall > 0.0 && _Evaluations >= pauseAt) return;
            bool improved = false;
            for (const Direction& d : _Directions) {
                if (!Moves(d)) continue;
                bool moved = false;
                for (double sign : {1.0, -1.0}) {
                    // A move that pays off is tried again twice as long, so a far target is
                    // reached in a few boards.
                    double scale = sign;
                    while (_Evaluations < MaxEvaluations) {
                        std::array<double, Dimensions> x = p.Best.X;
                        for (std::size_t k = 0; k < 4; ++k) {
                            x[2 * k] += scale * p.LightnessStep * d.Lightness[k];
                            x[2 * k + 1] += scale * p.HueStep * d.Hue[k];
                        }
                        if (!TryImprove(x, p.Best)) break;
                        moved = true;
                        scale *= 2.0;
                    }
                    if (moved) break;
                }
                improved = improved || moved;
            }
            if (!improved) {
                p.LightnessStep *= 0.5;
                p.HueStep *= 0.5;
            }
        }
    }

    // From the authored corners first. A search that has not reached the target after a short
    // while is set aside for one from the whole pattern turned around the hue circle, nearest
    // turns first: a stuck search mostly wanders far from the authored look. When none of them
    // gets there quickly, the one that came closest carries on.
    Candidate Run() {
        bool anyHue = false;
        for (const Corner& c : _Corners)
            anyHue = anyHue || c.HasHue;
        constexpr double Turn = std::numbers::pi / 6.0; // 30 degrees
        std::vector<double> turns = {0.0};
        if (anyHue)
            for (double t : {1.0, -1.0, 2.0, -2.0, 3.0, -3.0, 4.0, -4.0, 6.0})
                turns.push_back(t * Turn);

        std::vector<Progress> set;
        for (double turn : turns) {
            std::array<double, Dimensions> start{};
            for (std::size_t k = 0; k < 4; ++k)
                start[2 * k + 1] = _Corners[k].HasHue ? turn : 0.0;
            Progress p;
            p.Best = Place(start);
            Measure(p.Best, Infinity);
            Descend(p, ScoutBudget);
            // A search pauses only while short, so one that got there has finished.
            if (p.Best.Shortfall == 0.0) return p.Best;
            set.push_back(p);
        }
        Progress* closest = &set.front();
        for (Progress& p : set)
            if (p.Best.Shortfall < closest->Best.Shortfall) closest = &p;
        Descend(*closest, MaxEvaluations);
        return closest->Best;
    }

private:
    // A direction that only turns hues of grey corners would cost evaluations and do nothing.
    bool Moves(const Direction& d) const {
        for (std::size_t k = 0; k < 4; ++k)
            if (d.Lightness[k] != 0.0 || (d.Hue[k] != 0.0 && _Corners[k].HasHue)) return true;
        return false;
    }

    int _Width;
    int _Height;
    Gameplay::InterpolationMode _Mode;
    ColorVision _Vision;
    double _Target;
    std::array<Corner, 4> _Corners;
    std::vector<Direction> _Directions = Directions();
    std::vector<SeenCell> _ByCell;
    std::vector<SeenCell> _Sorted;
    static constexpr std::size_t MaxTipping = 8;
    std::vector<CellPair> _Tipping;
    int _Evaluations = 0;
};

} // namespace

std::vector<Color> CvdRemapper::Paint(int width, int height, const CornerColors& corners,
                                      Gameplay::InterpolationMode mode) {
    if (width < 1 || height < 1) throw std::invalid_argument("CvdRemapper: a board side below 1");
    std::vector<Color> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    BoardPainter::Paint(width, height, corners[0], corners[1], corners[2], corners[3], mode, cells);
    return cells;
}

double CvdRemapper::SmallestSeenDifference(const std::vector<Color>& cells, ColorVision vision) {
    std::vector<SeenCell> byCell, sorted;
    SeeCells(cells, vision, byCell, sorted);
    return Smallest(sorted);
}

CvdRemapper::Result CvdRemapper::Remap(int width, int height, const CornerColors& authored,
                                       Gameplay::InterpolationMode mode, ColorVision vision,
                                       double threshold) {
    if (width < 1 || height < 1) throw std::invalid_argument("CvdRemapper: a board side below 1");
    Result result;
    result.Corners = authored;
    result.SmallestSeen = SmallestSeenDifference(Paint(width, height, authored, mode), vision);
    result.Evaluations = 1;
    result.MeetsThreshold = result.SmallestSeen >= threshold;
    if (vision == ColorVision::Normal || result.MeetsThreshold) return result;

    Search search(width, height, authored, mode, vision, threshold + Margin);
    const Candidate found = search.Run();
    result.Evaluations += search.Evaluations();
    result.Corners = found.Corners;
    result.Changed = found.Cost > 0.0;
    result.SmallestSeen = SmallestSeenDifference(Paint(width, height, found.Corners, mode), vision);
    result.MeetsThreshold = result.SmallestSeen >= threshold;
    return result;
}

} // namespace Varnet::Colors
