#pragma once

#include <span>

namespace Varnet::Gameplay {

// The tray's geometry and the rules of its row of slots, without a scene. Slots are numbered
// from 0 at the left; a rule that asks whether a slot holds a piece takes a predicate `occupied`
// called with a slot index, so the deck can answer from its live slots without copying them.
class TrayLayout {
public:
    // Visible world width: 2 x orthographic size / pixel height x pixel width.
    static float WorldScreenWidth(float orthographicSize, int pixelWidth, int pixelHeight);
    // Local x of the first slot: phones (narrower than 9 units) keep the row closer to the centre.
    static float StartingPoint(float worldScreenWidth);
    // The deck's own y scale and the scale of every slot, from the visible world height.
    static float Height(float screenToWorldHeight) { return screenToWorldHeight / 27.0f; }
    // A landscape view (wider than tall, a desktop browser) draws its slots at 1/18 of the height
    // instead: there the height is what is scarce, and at 1/23 a tray piece would be about half a
    // board cell, where an upright phone shows two thirds.
    static float PieceSize(float screenToWorldHeight, float worldScreenWidth = 0.0f) {
        return screenToWorldHeight / (worldScreenWidth > screenToWorldHeight ? 18.0f : 23.0f);
    }
    // How many slots from the first show whole between the first slot's place and its mirror.
    static int WholeSlots(float startingPoint, float pieceSize);
    // Local x of slot `index`: slots sit two piece sizes apart.
    static float SlotX(float startingPoint, float pieceSize, int index);

    // The index of the first strictly smallest distance (ties keep the lower index); -1 when
    // there are none.
    static int FirstSmallest(std::span<const float> distances);

    // The first empty slot from the left, or the last slot when every one is full; -1 without
    // slots.
    template <typename Occupied> static int FirstEmptyOrLast(int count, Occupied&& occupied) {
        for (int i = 0; i < count; ++i)
            if (!occupied(i)) return i;
        return count - 1;
    }

    // Where an insertion at `slot` comes to rest: the first empty slot at or right of it, which
    // the pieces between are pushed towards. -1 when none is empty: the insertion must then be
    // refused as a whole, or the piece pushed out of the last slot would be lost.
    template <typename Occupied> static int PushEnd(int count, int slot, Occupied&& occupied) {
        if (slot < 0) return -1;
        for (int i = slot; i < count; ++i)
            if (!occupied(i)) return i;
        return -1;
    }

    // Whether slot `slot` passes its piece one slot to the left this frame.
    template <typename Occupied> static bool PassesLeft(int count, int slot, Occupied&& occupied) {
        return slot > 0 && slot < count && occupied(slot) && !occupied(slot - 1);
    }
};

} // namespace Varnet::Gameplay
