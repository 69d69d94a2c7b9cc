/*
 * Fills a board's cells by blending along straight lines: first the four borders from the corner
 * colours, then each row between its two side cells. Each line is copied out of the cells, painted
 * in place by the painter of the chosen mode and written back. The border must be finished before
 * the rows start, because the rows take their end colours from it. Row results gather in a second
 * buffer, from which only the inner cells are taken.
 */
#include "colors/BoardPainter.h"

#include <cstddef>
#include <stdexcept>

#include "colors/HSL.h"
#include "colors/HSV.h"
#include "colors/OKLab.h"
#include "colors/RGB.h"

namespace Varnet::Colors {

namespace {

using Gameplay::InterpolationMode;

// Must list the same modes as PaintLine; a value outside them leaves the switch and gives false.
bool HasPainter(InterpolationMode mode) {
    switch (mode) {
    case InterpolationMode::RGB:
    case InterpolationMode::HSL:
    case InterpolationMode::HSV:
    case InterpolationMode::OKLab:
        return true;
    }
    return false;
}

void PaintLine(InterpolationMode mode, std::vector<Engine::Color>& line) {
    switch (mode) {
    case InterpolationMode::RGB:
        RGB::PaintArray(line);
        return;
    case InterpolationMode::HSL:
        HSL::PaintArray(line);
        return;
    case InterpolationMode::HSV:
        HSV::PaintArray(line);
        return;
    case InterpolationMode::OKLab:
        OKLab::PaintArray(line);
        return;
    }
}

// A line over cells start, start + stride, ...: the inner elements start as the cells' current
// colours, so a line the painter refuses writes back what was there.
std::vector<Engine::Color> ReadLine(const std::vector<Engine::Color>& cells, std::size_t start,
                                    std::size_t stride, std::size_t count, const Engine::Color& first,
                                    const Engine::Color& last) {
    std::vector<Engine::Color> line(count);
    for (std::size_t i = 0; i < count; ++i)
        line[i] = cells[start + stride * i];
    // In a line of one cell both writes hit the same element, so the last colour wins.
    line.front() = first;
    line.back() = last;
    return line;
}

void WriteLine(std::vector<Engine::Color>& cells, std::size_t start, std::size_t stride,
               const std::vector<Engine::Color>& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        cells[start + stride * i] = line[i];
}

} // namespace

void BoardPainter::Paint(int width, int height, const Engine::Color& topLeft, const Engine::Color& topRight,
                         const Engine::Color& bottomLeft, const Engine::Color& bottomRight,
                         Gameplay::InterpolationMode mode, std::vector<Engine::Color>& cells) {
    // Checked before the casts, which would turn a negative side into a huge unsigned one.
    if (width < 0 || height < 0) throw std::invalid_argument("BoardPainter: negative board size");
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    const std::size_t n = w * h;
    if (cells.size() != n) throw std::invalid_argument("BoardPainter: cell count is not width * height");
    // An empty board has to leave here: w - 1 or n - w could wrap below zero, and a line without
    // elements has no front or back.
    if (n == 0) return;

    // The side columns come first so that every row can blend between two painted cells.
    const auto paintBorder = [&](std::size_t start, std::size_t stride, std::size_t count,
                                 const Engine::Color& first, const Engine::Color& last) {
        std::vector<Engine::Color> line = ReadLine(cells, start, stride, count, first, last);
        PaintLine(mode, line);
        WriteLine(cells, start, stride, line);
    };
    // On a board 4 wide and 3 high the left column is cells 0, 4, 8, the right one 3, 7, 11, the
    // top row 0 to 3 and the bottom row 8 to 11.
    paintBorder(0, w, h, topLeft, bottomLeft);
    paintBorder(w - 1, w, h, topRight, bottomRight);
    paintBorder(0, 1, w, topLeft, topRight);
    paintBorder(n - w, 1, w, bottomLeft, bottomRight);

    // Only the inner cells take the row results: the border cells keep what their own lines gave them.
    std::vector<Engine::Color> kept = cells;
    for (std::size_t row = 0; row < h; ++row) {
        const std::size_t start = row * w;
        // Reads from cells, which this loop never changes, and writes to kept, so no row sees
        // another's result.
        std::vector<Engine::Color> line = ReadLine(cells, start, 1, w, cells[start], cells[start + w - 1]);
        PaintLine(mode, line);
        WriteLine(kept, start, 1, line);
    }
    // Without a painter each line came back as it was read, so kept equals cells and there is
    // nothing to copy.
    if (!HasPainter(mode)) return;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const std::size_t row = k / w;
        const std::size_t col = k % w;
        // In the 4 by 3 board only cells 5 and 6 get past this; a side shorter than 3 has no inner
        // cells at all.
        if (row == 0 || row == h - 1 || col == 0 || col == w - 1) continue;
        cells[k] = kept[k];
    }
}

} // namespace Varnet::Colors
