#pragma once

#include "platform/core/Transform.h"
#include "platform/math/Rect.h"

#include <algorithm>

namespace Engine {

// Axis-aligned boxes carried through a transform: renderers, masks and the pipeline share it.
struct BoundsMath {
    // The axis-aligned box around `local` after the affine map.
    static Rect Transformed(const Transform::Affine& m, const Rect& local) {
        Vector2 c[4] = {{local.xMin(), local.yMin()},
                        {local.xMax(), local.yMin()},
                        {local.xMax(), local.yMax()},
                        {local.xMin(), local.yMax()}};
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (int i = 0; i < 4; ++i) {
            float x = m.a * c[i].x + m.c * c[i].y + m.tx;
            float y = m.b * c[i].x + m.d * c[i].y + m.ty;
            if (i == 0) {
                x0 = x1 = x;
                y0 = y1 = y;
            } else {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }
};

} // namespace Engine
