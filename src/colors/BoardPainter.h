#pragma once

#include <vector>

#include "colors/InterpolationMode.h"
#include "platform/math/Color.h"

namespace Varnet::Colors {

// Paints a whole board's gradient from its four corner colours. Pure: it touches only the cell
// colours it is given, so the level code can copy them onto the pieces afterwards.
class BoardPainter {
public:
    // cells holds the current colour of every cell, row by row from the top (index = row * width +
    // col), and receives the painted ones. A line whose end is still transparent black is logged and
    // left alone, so its cells keep the colour they came in with. A mode without a painter sets only
    // the four corners. Throws std::invalid_argument when a side is negative or cells.size() is not
    // width * height.
    static void Paint(int width, int height, const Engine::Color& topLeft, const Engine::Color& topRight,
                      const Engine::Color& bottomLeft, const Engine::Color& bottomRight,
                      Gameplay::InterpolationMode mode, std::vector<Engine::Color>& cells);
};

} // namespace Varnet::Colors
