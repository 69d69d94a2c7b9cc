#pragma once

#include <vector>

#include "platform/math/Color.h"

namespace Varnet::Colors {

// Fills a line with a straight blend of the red, green and blue channels. Stateless.
class RGB {
public:
    // Fills the inner elements in place between the two painted ends; inner alpha becomes 1.
    static void PaintArray(std::vector<Engine::Color>& line);
};

} // namespace Varnet::Colors
