#pragma once

#include "platform/math/Rect.h"

namespace Engine {

class Canvas;

// What the walk over a canvas carries down the hierarchy to each graphic: the product of the
// canvas groups above it, whether they let it be touched, and the clip of the masks above it.
struct DrawContext {
    const Canvas* canvas = nullptr;
    float scale = 1.0f;         // screen pixels per canvas unit
    float alpha = 1.0f;         // canvas groups' alphas multiplied
    bool interactable = true;   // every canvas group above allows interaction
    bool blocksRaycasts = true; // every canvas group above lets touches hit
    bool clipped = false;
    Rect clip; // screen pixels, when clipped
    // Set while the walk visits an object's graphics when it knows where that object is: its
    // rect's screen bounds (filled only under a clip), worked out from the parents' on the way down.
    bool placed = false;
    Rect bounds;
};

} // namespace Engine
