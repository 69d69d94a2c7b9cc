/*
 * Checks that a line can be filled, then computes its inner elements from copies of its two ends.
 */
#include "colors/LinePainter.h"

#include <cstddef>

#include "platform/core/Debug.h"

namespace Varnet::Colors {

bool LinePainter::ShouldPaint(const std::vector<Engine::Color>& line) {
    // An empty line has no ends to read.
    if (line.empty()) return false;
    if (line.front() == Engine::Color::Clear() || line.back() == Engine::Color::Clear()) {
        Engine::Debug::Log("Array of color should have first and last element already painted!");
        return false;
    }
    // With fewer than three elements nothing lies between the ends; this also keeps the divisor in
    // Fill above zero.
    return line.size() >= 3;
}

void LinePainter::Fill(std::vector<Engine::Color>& line, Interpolator interpolate) {
    if (!ShouldPaint(line)) return;
    const Engine::Color first = line.front();
    const Engine::Color last = line.back();
    // Five elements give a step of 0.25, so the inner ones get 0.25, 0.5 and 0.75.
    const float step = 1.0f / static_cast<float>(line.size() - 1);
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        line[i] = interpolate(first, last, step * static_cast<float>(i));
    }
}

} // namespace Varnet::Colors
