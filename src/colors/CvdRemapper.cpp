#include "colors/CvdRemapper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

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

// Cells as the player sees them, in CIELAB, sorted by lightness for the pair search.
void SeenLabs(const std::vector<Color>& cells, ColorVision vision, std::vector<Ciede2000::Lab>& out) {
    out.clear();
    out.reserve(cells.size());
    for (const Color& c : cells)
        out.push_back(Ciede2000::FromColor(CvdSimulation::Simulate(c, vision)));
    std::sort(out.begin(), out.end(), [](const Ciede2000::Lab& a, const Ciede2000::Lab& b) {
        if (a.L != b.L) return a.L < b.L;
        if (a.A != b.A) return a.A < b.A;
        return a.B < b.B;
    });
}

// The smallest difference of any two cells; as soon as one pair is closer than `floor` that
// pair's difference comes back instead, since the caller only needs to know the board missed.
double Smallest(const std::vector<Ciede2000::Lab>& sorted, double floor) {
    double best = Infinity;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            if (sorted[j].L - sorted[i].L >= MaxLightnessWeight * best) break;
            const double d = Ciede2000::DeltaE(sorted[i], sorted[j]);
            if (d < best) {
                best = d;
                if (best < floor) return best;
            }
        }
    }
    return best;
}

// How far the board is from keeping every pair `target` apart: the shortfalls of the pairs closer
// than that, summed. Zero when it does. Stops adding once past `cap`, where the caller has
// already seen enough to turn the board down.
double Shortfall(const std::vector<Ciede2000::Lab>& sorted, double target, double cap) {
    double sum = 0.0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            if (sorted[j].L - sorted[i].L >= MaxLightnessWeight * target) break;
            const double d = Ciede2000::DeltaE(sorted[i], sorted[j]);
            if (d < target) {
                sum += target - d;
                if (sum > cap) return sum;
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
        SeenLabs(CvdRemapper::Paint(_Width, _Height, c.Corners, _Mode), _Vision, _Labs);
        c.Shortfall = Shortfall(_Labs, _Target, cap);
    }

    // Feasibility first (less shortfall), then nearness to the authored corners.
    bool TryImprove(const std::array<double, Dimensions>& x, Candidate& incumbent) {
        Candidate c = Place(x);
        if (incumbent.Shortfall == 0.0 && c.Cost >= incumbent.Cost) return false;
        Measure(c, incumbent.Shortfall);
        if (c.Shortfall > incumbent.Shortfall) return false;
        if (c.Shortfall == incumbent.Shortfall && c.Cost >= incumbent.Cost) return false;
        incumbent = c;
        return true;
    }

    // A pattern search from `start`: every direction in turn, each followed as long as it pays off,
    // the steps halved whenever a whole round finds nothing.
    Candidate Descend(const std::array<double, Dimensions>& start) {
        Candidate incumbent = Place(start);
        Measure(incumbent, Infinity);
        double lightnessStep = 0.16;
        double hueStep = 0.64; // radians, about 37 degrees
        while (lightnessStep >= 0.004 && _Evaluations < MaxEvaluations) {
            bool improved = false;
            for (const Direction& d : _Directions) {
                if (!Moves(d)) continue;
                for (double sign : {1.0, -1.0}) {
                    while (_Evaluations < MaxEvaluations) {
                        std::array<double, Dimensions> x = incumbent.X;
                        for (std::size_t k = 0; k < 4; ++k) {
                            x[2 * k] += sign * lightnessStep * d.Lightness[k];
                            x[2 * k + 1] += sign * hueStep * d.Hue[k];
                        }
                        if (!TryImprove(x, incumbent)) break;
                        improved = true;
                    }
                }
            }
            if (!improved) {
                lightnessStep *= 0.5;
                hueStep *= 0.5;
            }
        }
        return incumbent;
    }

    // From the authored corners first; when that gets stuck short of the target, again from the
    // whole pattern turned around the hue circle, nearest turns first.
    Candidate Run() {
        Candidate best = Descend({});
        if (best.Shortfall == 0.0) return best;
        bool anyHue = false;
        for (const Corner& c : _Corners)
            anyHue = anyHue || c.HasHue;
        if (!anyHue) return best;
        constexpr double Turn = std::numbers::pi / 3.0;
        for (double turn : {Turn, -Turn, 2.0 * Turn, -2.0 * Turn, 3.0 * Turn}) {
            if (_Evaluations >= MaxEvaluations) break;
            std::array<double, Dimensions> start{};
            for (std::size_t k = 0; k < 4; ++k)
                start[2 * k + 1] = turn;
            Candidate c = Descend(start);
            if (c.Shortfall < best.Shortfall || (c.Shortfall == best.Shortfall && c.Cost < best.Cost))
                best = c;
            if (best.Shortfall == 0.0) break;
        }
        return best;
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
    std::vector<Ciede2000::Lab> _Labs;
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
    std::vector<Ciede2000::Lab> labs;
    SeenLabs(cells, vision, labs);
    return Smallest(labs, -Infinity);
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
