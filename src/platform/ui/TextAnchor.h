#pragma once

#include "platform/math/Vector2.h"

namespace Engine {

// Where text or a block of children sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// x: 0 left, 0.5 centre, 1 right; y: 0 upper, 0.5 middle, 1 lower (the share of free space above).
constexpr Vector2 AnchorFractions(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

} // namespace Engine
