#pragma once

#include "platform/ui/PointerEventData.h"

namespace Engine {

// Implemented by widgets that take taps (buttons, toggles, sliders). The event system sends a
// press to the first handler on the touched graphic's object or above it; the release to the
// same handler; a click when the release lands on that handler again and no drag took the
// pointer away. A handler that does not accept the pointer (not interactable) still catches the
// touch, which then does nothing.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool AcceptsPointer() const { return true; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

} // namespace Engine
