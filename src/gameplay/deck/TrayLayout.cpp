/*
 * Pure arithmetic for the tray's width, slot positions and nearest-slot choice.
 */
#include "gameplay/deck/TrayLayout.h"

namespace Varnet::Gameplay {

float TrayLayout::WorldScreenWidth(float orthographicSize, int pixelWidth, int pixelHeight) {
    if (pixelHeight <= 0) return 0.0f;
    // An orthographic size of 5 on 1080 by 1920 pixels gives 10 / 1920 * 1080 = 5.625 units.
    return 2.0f * orthographicSize / static_cast<float>(pixelHeight) * static_cast<float>(pixelWidth);
}

float TrayLayout::StartingPoint(float worldScreenWidth) {
    return worldScreenWidth < 9.0f ? -2.2f : -4.0f;
}

float TrayLayout::SlotX(float startingPoint, float pieceSize, int index) {
    return startingPoint + static_cast<float>(index) * 2.0f * pieceSize;
}

int TrayLayout::WholeSlots(float startingPoint, float pieceSize) {
    if (pieceSize <= 0.0f) return 0;
    const float span = -2.0f * startingPoint; // first slot's centre to its mirror
    // From -2.2 with a piece size of 0.5, the span 4.4 holds 4 whole steps of 1, hence 5 slots.
    return span < 0.0f ? 0 : static_cast<int>(span / (2.0f * pieceSize)) + 1;
}

int TrayLayout::FirstSmallest(std::span<const float> distances) {
    int best = -1;
    // The strict comparison keeps the leftmost of equal distances; an empty span gives -1.
    for (std::size_t i = 0; i < distances.size(); ++i)
        if (best < 0 || distances[i] < distances[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
    return best;
}

} // namespace Varnet::Gameplay
