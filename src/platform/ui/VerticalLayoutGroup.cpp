/*
 * Stacks child rects in one column inside the padding, in the order LayoutChildren gives them.
 * Arrange measures all the children first, because the alignment offset needs their total height,
 * and places them in a second pass. PreferredSize adds up heights and spacing in the same way but
 * moves nothing.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

Vector2 VerticalLayoutGroup::ChildSize(const RectTransform& child, float innerWidth) const {
    Vector2 size = child.rect().size();
    if (_controlHeight) size.y = PreferredSizeOf(child).y;
    if (_controlWidth) size.x = innerWidth;
    return size;
}

void VerticalLayoutGroup::Arrange() {
    RectTransform* own = OwnRect();
    if (own == nullptr) return;
    Rect r = own->rect();
    Padding pad = padding();
    float innerW = r.width - pad.left - pad.right;
    float innerH = r.height - pad.top - pad.bottom;
    std::vector<RectTransform*> children = LayoutChildren();
    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    float total = 0;
    for (RectTransform* c : children) {
        sizes.push_back(ChildSize(*c, innerW));
        total += sizes.back().y;
    }
    // n children have n - 1 gaps; the empty check keeps the unsigned size() - 1 from wrapping
    // round.
    if (!children.empty()) total += _spacing * static_cast<float>(children.size() - 1);
    Vector2 align = AnchorFractions(childAlignment());
    // The fraction shares out the spare height: with innerH 100, total 60 and align.y 0.5, the
    // column starts 20 below the top padding. If the children are taller than innerH the spare is
    // negative, and a non-zero fraction starts them higher.
    float y = pad.top + (innerH - total) * align.y;
    for (std::size_t i = 0; i < children.size(); ++i) {
        float x = pad.left + (innerW - sizes[i].x) * align.x;
        Place(*children[i], x, y, sizes[i].x, sizes[i].y);
        y += sizes[i].y + _spacing;
    }
}

Vector2 VerticalLayoutGroup::PreferredSize() const {
    Padding pad = padding();
    float width = 0, height = 0;
    std::vector<RectTransform*> children = LayoutChildren();
    for (RectTransform* c : children) {
        Vector2 s = _controlHeight ? PreferredSizeOf(*c) : c->rect().size();
        width = std::max(width, s.x);
        height += s.y;
    }
    if (!children.empty()) height += _spacing * static_cast<float>(children.size() - 1);
    return {width + pad.left + pad.right, height + pad.top + pad.bottom};
}

} // namespace Engine
