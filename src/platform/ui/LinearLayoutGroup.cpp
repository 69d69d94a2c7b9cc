/*
 * Measures and places children in a row or column, one body of code serving both by indexing
 * vector components: `a` along the axis, `b` across it. Arrange settles the sizes and their total
 * first, since the row's start depends on them, then walks a cursor through the children.
 * PreferredSize makes a similar sum without moving anything.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {
// One component of a size or position: 0 = x, 1 = y.
float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
} // namespace

void LinearLayoutGroup::Arrange() {
    RectTransform* own = OwnRect();
    if (own == nullptr) return;
    const int a = static_cast<int>(_axis), b = 1 - a;
    Rect r = own->rect();
    Padding pad = padding();
    // Positions count from the top-left inner corner.
    const Vector2 start{pad.left, pad.top};
    const Vector2 inner{r.width - pad.left - pad.right, r.height - pad.top - pad.bottom};
    std::vector<RectTransform*> children = LayoutChildren();
    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    float total = 0;
    for (RectTransform* c : children) {
        Vector2 s = c->rect().size();
        if (ControlsAlong()) Along(s, a) = Along(PreferredSizeOf(*c), a);
        if (ControlsAcross()) Along(s, b) = Along(inner, b);
        sizes.push_back(s);
        total += Along(s, a);
    }
    // The guard matters because size() is unsigned: 0 - 1 would wrap to a huge count.
    if (!children.empty()) total += _spacing * static_cast<float>(children.size() - 1);
    const Vector2 align = AnchorFractions(childAlignment());
    // The alignment fraction shares out the leftover length: inner 300, two children of 100 and
    // spacing 20 leave 80, so 0.5 starts the row 40 past the padding. Too long a row makes the
    // leftover negative and overflows.
    float cursor = Along(start, a) + (Along(inner, a) - total) * Along(align, a);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vector2 at;
        Along(at, a) = cursor;
        Along(at, b) = Along(start, b) + (Along(inner, b) - Along(sizes[i], b)) * Along(align, b);
        Place(*children[i], r, at.x, at.y, sizes[i].x, sizes[i].y);
        cursor += Along(sizes[i], a) + _spacing;
    }
}

Vector2 LinearLayoutGroup::PreferredSize() const {
    const int a = static_cast<int>(_axis), b = 1 - a;
    Padding pad = padding();
    Vector2 size;
    std::vector<RectTransform*> children = LayoutChildren();
    for (RectTransform* c : children) {
        Vector2 s = ControlsAlong() ? PreferredSizeOf(*c) : c->rect().size();
        Along(size, a) += Along(s, a);
        Along(size, b) = std::max(Along(size, b), Along(s, b));
    }
    if (!children.empty()) Along(size, a) += _spacing * static_cast<float>(children.size() - 1);
    return {size.x + pad.left + pad.right, size.y + pad.top + pad.bottom};
}

} // namespace Engine
