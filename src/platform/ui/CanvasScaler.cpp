/*
 * Turns a screen size into a canvas scale by blending the width and height ratios in logarithms.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace Engine {

void CanvasScaler::SetMatch(float m) {
    _match = Mathf::Clamp01(m);
}

float CanvasScaler::MatchFor(int width, int height) const {
    if (_mode == Mode::FixedMatch) return _match;
    // Narrower than the reference's aspect: the width is what runs out first.
    return static_cast<float>(width) * _reference.y < static_cast<float>(height) * _reference.x ? 0.0f : 1.0f;
}

float CanvasScaler::ScaleFor(int width, int height) const {
    return Scale(width, height, _reference, MatchFor(width, height));
}

float CanvasScaler::Scale(int width, int height, Vector2 reference, float match) {
    // A zero size has no usable logarithm; 1 also keeps callers that divide by the scale from a
    // zero.
    if (width <= 0 || height <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    double lw = std::log2(static_cast<double>(width) / reference.x);
    double lh = std::log2(static_cast<double>(height) / reference.y);
    // 540×1920 against 1080×1920 gives lw -1 and lh 0: match 0 yields 0.5, match 1 yields 1, and
    // 0.5 about 0.71.
    return static_cast<float>(std::exp2(lw + (lh - lw) * static_cast<double>(match)));
}

} // namespace Engine
