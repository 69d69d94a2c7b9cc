/*
 * Works out where the tray's strip goes in each frame. A drag records its pick point, EndDrag can
 * turn the last motion into a fling, and Fling wears that down; the static helpers compute a new
 * offset from their arguments alone.
 */
#include "gameplay/deck/TrayScroll.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace Varnet::Gameplay {

void TrayScroll::BeginDrag(float pointerX, float offset) {
    DeckInput = true;
    ContentPickOffsetX = pointerX - offset;
}

void TrayScroll::EndDrag(float lastDeltaPixelsX, float deltaTime) {
    if (!DeckInput) return;
    DeckInput = false;
    if (lastDeltaPixelsX == 0.0f) return;
    ScrollVelocity = Engine::Vector3(lastDeltaPixelsX * deltaTime * 3.0f, 0.0f, 0.0f);
    ScrollSpeed = ScrollVelocity.Magnitude();
}

void TrayScroll::GiveControl(float pointerX, float offset) {
    if (!DeckInput) ContentPickOffsetX = pointerX - offset;
    DeckInput = true;
}

float TrayScroll::Fling(float offset, float deltaTime) {
    offset += ScrollVelocity.x * Engine::Mathf::Clamp01(3.0f * deltaTime);
    ScrollVelocity =
        Engine::Vector3::MoveTowards(ScrollVelocity, Engine::Vector3::Zero(), ScrollSpeed * deltaTime);
    // What rounding leaves of the velocity after the last full step must not outlive the second.
    if (ScrollVelocity.Magnitude() <= ScrollSpeed * 1e-4f) ScrollVelocity = Engine::Vector3::Zero();
    return offset;
}

float TrayScroll::SnapBack(float offset, float deltaTime, float firstEmptyRestX, float markerX) {
    // Clamped so that a frame of a third of a second or longer lands on the target instead of
    // passing it.
    const float step = Engine::Mathf::Clamp01(3.0f * deltaTime);
    if (offset > 0.0f) return offset + (0.0f - offset) * step;
    // A row too short to reach the marker rests at 0 instead.
    if (firstEmptyRestX + offset < markerX) {
        // With the marker at 3, a slot resting at 5 and an offset of -4, the slot is at 1 and the
        // target is -2. A slot resting at 2 would ask for 1 and gets 0.
        const float target = std::fmin(markerX - firstEmptyRestX, 0.0f);
        offset += (target - offset) * step;
    }
    return offset;
}

float TrayScroll::OffsetToShow(float offset, float slotX, float leftX, float rightX) {
    // A slot at 7 with the right edge at 4 lowers the offset by 3.
    if (slotX > rightX) offset -= slotX - rightX;
    if (slotX < leftX) offset += leftX - slotX;
    return std::fmin(offset, 0.0f);
}

TrayScroll::ButtonStep TrayScroll::Move(float offset, float direction, float deltaTime, float limit) {
    if (offset < 0.0f || std::fabs(offset) < limit) offset += direction * deltaTime * 5.0f;
    return {offset, offset > 0.0f || std::fabs(offset) > limit};
}

} // namespace Varnet::Gameplay
