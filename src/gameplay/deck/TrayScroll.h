#pragma once

#include "platform/math/Vector3.h"

namespace Varnet::Gameplay {

// The scrolling of the tray's strip as plain state: a drag that holds the strip under the
// pointer, the fling that keeps it moving after a release, the spring back into bounds and the
// steps of the arrow buttons. The offset is the strip's local x: 0 shows the first slot at the
// starting point, negative values show slots further right. Positions are world units, the
// fling's start comes from the touch's last frame delta in pixels (as the feel was tuned).
class TrayScroll {
public:
    bool DeckInput = false;          // a finger (or the mouse) is dragging the strip
    float ContentPickOffsetX = 0.0f; // pointer x minus the offset when the drag began
    Engine::Vector3 ScrollVelocity;  // the fling (x only)
    float ScrollSpeed = 0.0f;        // its magnitude when it started

    void BeginDrag(float pointerX, float offset);
    // The offset that keeps the strip where the pointer picked it.
    float DragOffset(float pointerX) const { return pointerX - ContentPickOffsetX; }
    // Ends a drag; motion in the last frame starts a fling. Nothing without a drag.
    void EndDrag(float lastDeltaPixelsX, float deltaTime);
    // Ends a drag without a fling (the mouse, a touch cancelled by the system).
    void CancelDrag() { DeckInput = false; }
    // Takes over a gesture that began elsewhere; a drag already running keeps its pick point.
    void GiveControl(float pointerX, float offset);

    bool Flinging() const { return ScrollVelocity.x != 0.0f; }
    // One frame of the fling: the strip moves by the velocity x clamp01(3 dt), and the velocity
    // loses ScrollSpeed x dt, so a fling dies out within one second.
    float Fling(float offset, float deltaTime);

    // One frame of spring back, returning the new offset. Past the first slot (offset above 0)
    // it eases towards 0; when the first empty slot sits left of the right marker it eases
    // towards the offset that puts it on the marker, but no further right than 0: a row too
    // short to reach the marker would otherwise be pulled both ways and rest between the two.
    // `firstEmptyRestX` is the world x of the first empty slot at offset 0.
    static float SnapBack(float offset, float deltaTime, float firstEmptyRestX, float markerX);

    // The offset that brings a slot now at world x `slotX` into [leftX, rightX] with the least
    // scrolling (the keyboard's highlight keeps its piece in view); never past the first slot.
    static float OffsetToShow(float offset, float slotX, float leftX, float rightX);

    struct ButtonStep {
        float Offset;
        bool Cancel; // the strip is out of bounds: the held button must be released
    };
    // One frame of a held arrow. `limit` is the first empty slot's local x minus 3. The strip
    // moves when its offset is negative or nearer 0 than the limit, so a strip already out of
    // bounds moves one more step at most; Cancel reports an offset above 0 or beyond the limit.
    static ButtonStep Move(float offset, float direction, float deltaTime, float limit);
};

} // namespace Varnet::Gameplay
