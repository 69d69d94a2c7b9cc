#pragma once

#include "platform/core/Component.h"

namespace Engine {

// Clips everything below it to its own rectangle on screen: quads are drawn with that clip
// rect, and touches outside it miss the widgets below (a scroll list's hidden rows cannot be
// tapped). Nested masks intersect.
class RectMask2D : public Component {
public:
    std::string TypeName() const override { return "RectMask2D"; }
};

} // namespace Engine
