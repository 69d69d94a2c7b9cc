/*
 * Resizes the object's own rect to its preferred size on the axes that ask for it.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::Fit() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (rt == nullptr) return;
    if (_horizontal == FitMode::Unconstrained && _vertical == FitMode::Unconstrained) return;
    // Measured once, before either axis is set, so the new width does not alter the height used in
    // this call.
    Vector2 preferred = LayoutGroup::PreferredSizeOf(*rt);
    if (_horizontal == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (_vertical == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

} // namespace Engine
