/*
 * Lines children up in a row in two passes: the first settles each child's size and the total
 * width, the second places them from a running x. PreferredSize adds up widths and spacing the
 * same way but takes the tallest child for the height, and moves nothing.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

void HorizontalLayoutGroup::Arrange() {
    RectTransform* own = OwnRect();
    if (own == nullptr) return;
    Rect r = own->rect();
    Padding pad = padding();
    float innerW = r.width - pad.left - pad.right;
    float innerH = r.height - pad.top - pad.bottom;
    std::vector<RectTransform*> children = LayoutChildren();
    std::vector<Vector2> sizes;
    float total = 0;
    for (RectTransform* c : children) {
        Vector2 s = c->rect().size();
        if (_controlWidth) s.x = PreferredSizeOf(*c).x;
        // A controlled height fills the space inside the padding, which leaves no slack for the
        // vertical alignment below.
        if (_controlHeight) s.y = innerH;
        sizes.push_back(s);
        total += s.x;
    }
    if (!children.empty()) total += _spacing * static_cast<float>(children.size() - 1);
    Vector2 align = AnchorFractions(childAlignment());
    // The whole row shares one horizontal offset, so the total must be known before the first
    // child is placed. With 300 inside, a total of 200 and a fraction of 0.5, it starts 50 past
    // the left padding.
    float x = pad.left + (innerW - total) * align.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
        float y = pad.top + (innerH - sizes[i].y) * align.y;
        Place(*children[i], x, y, sizes[i].x, sizes[i].y);
        x += sizes[i].x + _spacing;
    }
}

Vector2 HorizontalLayoutGroup::PreferredSize() const {
    Padding pad = padding();
    float width = 0, height = 0;
    std::vector<RectTransform*> children = LayoutChildren();
    for (RectTransform* c : children) {
        Vector2 s = _controlWidth ? PreferredSizeOf(*c) : c->rect().size();
        width += s.x;
        height = std::max(height, s.y);
    }
    if (!children.empty()) width += _spacing * static_cast<float>(children.size() - 1);
    return {width + pad.left + pad.right, height + pad.top + pad.bottom};
}

} // namespace Engine
