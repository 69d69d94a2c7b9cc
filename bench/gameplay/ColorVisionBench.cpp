// Cost of remapping a board's corners for a colour-vision mode the first time it is built (the
// cache is emptied before every run): the pack's largest level, and the whole pack in one go.
// A remap runs inside the frame that builds the level, so the largest one should stay well
// inside a 60 Hz frame (16.7 ms).

#include "colors/ColorVision.h"
#include "gameplay/level/ColorVisionPatterns.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/LevelValidator.h"

#include "support/GameBenchSetup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Varnet::Colors::ColorVision;
using Varnet::Gameplay::ColorVisionPatterns;
using Varnet::Gameplay::Level;
using Varnet::Gameplay::LevelValidator;

const std::vector<std::shared_ptr<const Level>>& Pack() {
    static const std::vector<std::shared_ptr<const Level>> pack = [] {
        Bench::PrepareGameAssets();
        return Varnet::Gameplay::LevelManager::LoadLevels("A");
    }();
    return pack;
}

// The board with the most cells; the later one of equal size (deeper in the pack, lower threshold).
const Level& Largest() {
    const Level* largest = Pack().front().get();
    for (const auto& level : Pack())
        if (level->Cells() >= largest->Cells()) largest = level.get();
    return *largest;
}

void RemapLargestLevel(benchmark::State& state) {
    const auto vision = static_cast<ColorVision>(state.range(0));
    const Level& level = Largest();
    int evaluations = 0;
    bool changed = false;
    for (auto _ : state) {
        ColorVisionPatterns::Clear();
        const auto& result = ColorVisionPatterns::For(level, vision, LevelValidator::PackMode);
        evaluations = result.Evaluations;
        changed = result.Changed;
        benchmark::DoNotOptimize(result.Corners.data());
    }
    state.counters["level"] = level.ID;
    state.counters["cells"] = static_cast<double>(level.Cells());
    state.counters["boards_measured"] = evaluations;
    state.counters["changed"] = changed ? 1 : 0;
    state.SetLabel(std::string(Varnet::Colors::ColorVisionName(vision)));
}
BENCHMARK(RemapLargestLevel)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// Every level of the pack once: the mean cost per level, how many needed new corners, and the
// slowest single remap (the worst frame a player of that mode can meet).
void RemapWholePack(benchmark::State& state) {
    const auto vision = static_cast<ColorVision>(state.range(0));
    int changed = 0;
    double slowest = 0.0;
    int slowestLevel = 0;
    int slowestBoards = 0;
    for (auto _ : state) {
        ColorVisionPatterns::Clear();
        changed = 0;
        for (const auto& level : Pack()) {
            const auto start = std::chrono::steady_clock::now();
            const auto& result = ColorVisionPatterns::For(*level, vision, LevelValidator::PackMode);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            changed += result.Changed ? 1 : 0;
            if (ms > slowest) {
                slowest = ms;
                slowestLevel = level->ID;
                slowestBoards = result.Evaluations;
            }
        }
    }
    state.counters["levels"] = static_cast<double>(Pack().size());
    state.counters["changed"] = changed;
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_level"] = slowestLevel;
    state.counters["slowest_boards"] = slowestBoards;
    state.SetLabel(std::string(Varnet::Colors::ColorVisionName(vision)));
}
BENCHMARK(RemapWholePack)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
