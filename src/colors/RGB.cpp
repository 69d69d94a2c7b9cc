/*
 * Fills the inner elements of a line with evenly spaced steps per channel, computed straight on
 * the stored values without decoding gamma.
 */
#include "colors/RGB.h"

#include <cstddef>

#include "colors/LinePainter.h"

namespace Varnet::Colors {

void RGB::PaintArray(std::vector<Engine::Color>& line) {
    if (!LinePainter::ShouldPaint(line)) return;
    const Engine::Color first = line.front();
    const Engine::Color last = line.back();
    const float span = static_cast<float>(line.size() - 1);
    // A falling channel gets a negative step: from 1 to 0 over five elements it is -0.25.
    const float stepR = (last.r - first.r) / span;
    const float stepG = (last.g - first.g) / span;
    const float stepB = (last.b - first.b) / span;
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        const float k = static_cast<float>(i);
        line[i] = {stepR * k + first.r, stepG * k + first.g, stepB * k + first.b, 1.0f};
    }
}

} // namespace Varnet::Colors
