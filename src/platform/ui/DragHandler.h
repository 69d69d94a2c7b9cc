#pragma once

#include "platform/ui/PointerEventData.h"

namespace Engine {

// Implemented by widgets that follow a dragging pointer (scroll rects, sliders). The first one on
// the touched object or above it gets the drag once the pointer has moved past the event
// system's threshold (at once for those that use none); a drag taken by another widget than the
// pressed one cancels that widget's click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual bool AcceptsDrag() const { return true; }
    virtual bool UsesDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

} // namespace Engine
