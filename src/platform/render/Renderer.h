#pragma once

#include "platform/core/Component.h"

namespace Engine {

// What every drawn component shares: its draw order. Higher orders are drawn later (on top);
// equal orders are drawn in hierarchy order. Sprite renderers and masks derive from it; the
// point probe uses it to pick the collider the player sees on top.
class Renderer : public Component {
public:
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

private:
    int _sortingOrder = 0;
};

} // namespace Engine
