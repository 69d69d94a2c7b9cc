#pragma once

#include <string>
#include <vector>

namespace Varnet::Art {

// The outline of one tab, in cell units along an edge: u runs along the edge (0 at its
// midpoint), v points out of the piece. Only the left half is stored, from the point where the
// tab leaves the straight edge (v = 0) to its apex on u = 0 with a horizontal tangent; the
// right half is its mirror image, so tab and notch always fit whichever way an edge is walked.
class TabShape {
public:
    struct Point {
        double u;
        double v;
    };
    struct Cubic {
        Point c1;
        Point c2;
        Point end;
    };

    std::string Name;
    Point Start{};
    std::vector<Cubic> LeftHalf;
    // Corner radius of the piece's square, in cell units.
    double CornerRadius = 0.0;

    // The whole curve from Start to its mirror image, as cubic segments.
    std::vector<Cubic> Curve() const;
    // How far the tab reaches beyond the edge and how wide it is at its base, in cell units.
    double Depth() const;
    double BaseWidth() const { return -2.0 * Start.u; }

    // The four themes: round knobs, classic jigsaw, square tabs, soft bubbles.
    static const TabShape& ForTheme(int theme);
};

} // namespace Varnet::Art
