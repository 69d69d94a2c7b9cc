/*
 * Times painting a 200-cell board from four corner colours, once per interpolation mode, and the
 * CIEDE2000 smallest-difference call on a board painted beforehand.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "colors/BoardPainter.h"
#include "colors/Ciede2000.h"
#include "colors/InterpolationMode.h"
#include "platform/math/Color.h"

namespace {

using Engine::Color;
using Varnet::Gameplay::InterpolationMode;

const Color TopLeft{0.95f, 0.35f, 0.2f, 1.0f}, TopRight{0.2f, 0.6f, 0.95f, 1.0f};
const Color BottomLeft{0.95f, 0.9f, 0.3f, 1.0f}, BottomRight{0.4f, 0.15f, 0.6f, 1.0f};

// The largest boards the levels use: 10 x 20 cells.
void PaintBoard(benchmark::State& state) {
    const auto mode = static_cast<InterpolationMode>(state.range(0));
    // Sized 10 * 20 to match the Paint call below; allocated before the loop, so its cost is not
    // timed.
    std::vector<Color> cells(200, Color{0.5f, 0.5f, 0.5f, 1.0f});
    for (auto _ : state) {
        Varnet::Colors::BoardPainter::Paint(10, 20, TopLeft, TopRight, BottomLeft, BottomRight, mode, cells);
        benchmark::DoNotOptimize(cells.data());
    }
}
// Both ends are included: 0, 1, 2 and 3 are each cast to a mode.
BENCHMARK(PaintBoard)->DenseRange(0, 3)->ArgName("mode");

void SmallestDifference(benchmark::State& state) {
    std::vector<Color> cells(200, Color{0.5f, 0.5f, 0.5f, 1.0f});
    // Painted once, untimed, so the measured call gets gradient colours, not 200 equal greys.
    Varnet::Colors::BoardPainter::Paint(10, 20, TopLeft, TopRight, BottomLeft, BottomRight,
                                        InterpolationMode::HSV, cells);
    for (auto _ : state)
        benchmark::DoNotOptimize(Varnet::Colors::Ciede2000::SmallestDifference(cells));
}
BENCHMARK(SmallestDifference);

} // namespace
