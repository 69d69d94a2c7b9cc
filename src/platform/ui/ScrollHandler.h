#pragma once

#include "platform/ui/PointerEventData.h"

namespace Engine {

// Implemented by widgets that the mouse wheel moves (scroll lists). The first one on the widget
// under the mouse or above it gets each frame's turn of the wheel, in PointerEventData::scrollDelta.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData&) {}
};

} // namespace Engine
