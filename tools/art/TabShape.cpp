#include "TabShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Varnet::Art {

namespace {

using Point = TabShape::Point;
using Cubic = TabShape::Cubic;

Cubic Line(Point from, Point to) {
    return {{from.u + (to.u - from.u) / 3.0, from.v + (to.v - from.v) / 3.0},
            {from.u + (to.u - from.u) * 2.0 / 3.0, from.v + (to.v - from.v) * 2.0 / 3.0},
            to};
}

// Circular arc as cubics of at most 60 degrees each; angles in radians, counter-clockwise in
// (u, v), a negative sweep walks clockwise.
void Arc(std::vector<Cubic>& out, Point centre, double radius, double from, double to) {
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / (std::numbers::pi / 3.0))));
    const double step = (to - from) / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    for (int i = 0; i < pieces; ++i) {
        const double a = from + step * i;
        const double b = a + step;
        const Point p0{centre.u + radius * std::cos(a), centre.v + radius * std::sin(a)};
        const Point p3{centre.u + radius * std::cos(b), centre.v + radius * std::sin(b)};
        out.push_back({{p0.u - k * radius * std::sin(a), p0.v + k * radius * std::cos(a)},
                       {p3.u + k * radius * std::sin(b), p3.v - k * radius * std::cos(b)},
                       p3});
    }
}

TabShape RoundKnob() {
    // A ball on a short neck: the friendliest silhouette, and the default theme.
    TabShape s;
    s.Name = "Round knobs";
    s.CornerRadius = 0.03;
    const double neck = 0.068, fillet = 0.04, radius = 0.098, centre = 0.118;
    const double join = centre - std::sqrt(radius * radius - neck * neck);
    s.Start = {-neck - fillet, 0.0};
    s.LeftHalf.push_back({{-neck - fillet * 0.35, 0.0}, {-neck, join * 0.35}, {-neck, join}});
    const double a = std::atan2(join - centre, -neck) + 2.0 * std::numbers::pi;
    Arc(s.LeftHalf, {0.0, centre}, radius, a, std::numbers::pi / 2.0);
    return s;
}

TabShape Classic() {
    // The cut every jigsaw player knows: a pinched neck and a wide, slightly flattened head.
    TabShape s;
    s.Name = "Classic jigsaw";
    s.CornerRadius = 0.012;
    s.Start = {-0.19, 0.0};
    s.LeftHalf = {
        {{-0.11, 0.0}, {-0.05, 0.005}, {-0.058, 0.048}},
        {{-0.066, 0.09}, {-0.128, 0.095}, {-0.122, 0.152}},
        {{-0.117, 0.205}, {-0.058, 0.222}, {0.0, 0.222}},
    };
    return s;
}

TabShape Square() {
    // A rounded block: tidy and graphic.
    TabShape s;
    s.Name = "Square tabs";
    s.CornerRadius = 0.03;
    const double half = 0.105, height = 0.165, radius = 0.045, fillet = 0.035;
    const double k = 0.5523 * radius;
    s.Start = {-half - fillet, 0.0};
    s.LeftHalf = {
        {{-half - fillet * 0.4, 0.0}, {-half, fillet * 0.4}, {-half, fillet}},
        Line({-half, fillet}, {-half, height - radius}),
        {{-half, height - radius + k}, {-half + radius - k, height}, {-half + radius, height}},
        Line({-half + radius, height}, {0.0, height}),
    };
    return s;
}

TabShape Bubble() {
    // A wide, low dome with soft shoulders on a well-rounded square.
    TabShape s;
    s.Name = "Soft bubbles";
    s.CornerRadius = 0.075;
    s.Start = {-0.255, 0.0};
    s.LeftHalf = {
        {{-0.2, 0.0}, {-0.19, 0.03}, {-0.158, 0.072}},
        {{-0.122, 0.122}, {-0.075, 0.168}, {0.0, 0.168}},
    };
    return s;
}

} // namespace

std::vector<TabShape::Cubic> TabShape::Curve() const {
    std::vector<Cubic> out = LeftHalf;
    // Walk the left half backwards, mirrored in u.
    for (std::size_t i = LeftHalf.size(); i-- > 0;) {
        const Cubic& c = LeftHalf[i];
        const Point end = i == 0 ? Start : LeftHalf[i - 1].end;
        out.push_back({{-c.c2.u, c.c2.v}, {-c.c1.u, c.c1.v}, {-end.u, end.v}});
    }
    return out;
}

double TabShape::Depth() const {
    double depth = 0.0;
    for (const Cubic& c : LeftHalf)
        depth = std::max({depth, c.c1.v, c.c2.v, c.end.v});
    return depth;
}

const TabShape& TabShape::ForTheme(int theme) {
    static const TabShape shapes[] = {RoundKnob(), Classic(), Square(), Bubble()};
    return shapes[std::clamp(theme, 1, 4) - 1];
}

} // namespace Varnet::Art
