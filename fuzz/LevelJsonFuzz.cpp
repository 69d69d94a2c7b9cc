// A level asset as the catalogue loads it. A level the loader accepts must be playable: its board
// cuts into interlocking pieces with the shipped shapes, and every cell of it paints to a finite
// colour inside [0, 1] in every colour space.

#include "FuzzSupport.h"
#include "colors/InterpolationMode.h"
#include "gameplay/level/BoardGenerator.h"
#include "gameplay/level/BoardParameters.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/LevelValidator.h"
#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using Varnet::Gameplay::BoardGenerator;
using Varnet::Gameplay::BoardParameters;
using Varnet::Gameplay::InterpolationMode;
using Varnet::Gameplay::Level;
using Varnet::Gameplay::LevelValidator;

namespace {

constexpr std::string_view Target = "LevelJsonFuzz";
// Cutting and painting cost grows with the cells; past this a run tells nothing new and only slows
// the search down.
constexpr long long MaxCheckedCells = 64 * 64;
// The colour conversions round; a channel this close to the range still shows as intended.
constexpr float Slack = 1e-4f;

std::shared_ptr<const BoardParameters> Shapes;

Edge Opposite(Edge edge) {
    return edge == Edge::Key ? Edge::Hole : (edge == Edge::Hole ? Edge::Key : edge);
}

void CheckCut(const Level& level) {
    const int w = level.BoardWidth, h = level.BoardHeight;
    const std::vector<int> chosen = BoardGenerator::ChooseShapes(h, w, Shapes->MetaData);
    Fuzz::Check(chosen.size() == static_cast<std::size_t>(level.Cells()), Target, "not one shape per cell");
    auto shape = [&](int r, int c) -> const ::MetaData& {
        const int k = chosen[static_cast<std::size_t>(r * w + c)];
        Fuzz::Check(k >= 0 && static_cast<std::size_t>(k) < Shapes->MetaData.size(), Target,
                    "a shape index off the board parameters");
        return Shapes->MetaData[static_cast<std::size_t>(k)];
    };
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const ::MetaData& m = shape(r, c);
            Fuzz::Check((m.Get(Direction::Up) == Edge::Flat) == (r == 0) &&
                            (m.Get(Direction::Down) == Edge::Flat) == (r == h - 1) &&
                            (m.Get(Direction::Left) == Edge::Flat) == (c == 0) &&
                            (m.Get(Direction::Right) == Edge::Flat) == (c == w - 1),
                        Target, "a piece is flat off the border or open on it: " + m.ToString());
            if (c + 1 < w)
                Fuzz::Check(shape(r, c + 1).Get(Direction::Left) == Opposite(m.Get(Direction::Right)), Target,
                            "two pieces side by side do not interlock");
            if (r + 1 < h)
                Fuzz::Check(shape(r + 1, c).Get(Direction::Up) == Opposite(m.Get(Direction::Down)), Target,
                            "two pieces one above the other do not interlock");
        }
    }
}

bool InRange(float channel) {
    return std::isfinite(channel) && channel >= -Slack && channel <= 1.0f + Slack;
}

void CheckPaint(const Level& level) {
    for (InterpolationMode mode :
         {InterpolationMode::RGB, InterpolationMode::HSL, InterpolationMode::HSV, InterpolationMode::OKLab}) {
        const std::vector<Engine::Color> cells = LevelValidator::PaintBoard(level, mode);
        Fuzz::Check(cells.size() == static_cast<std::size_t>(level.Cells()), Target,
                    "not one colour per cell");
        for (const Engine::Color& c : cells)
            Fuzz::Check(InRange(c.r) && InRange(c.g) && InRange(c.b) && InRange(c.a), Target,
                        std::string("a cell painted outside [0, 1] in mode ") +
                            LevelValidator::ModeName(mode));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    // The shipped colour patterns and shapes: levels name their pattern, and cut with these shapes.
    Engine::Resources::SetRoot(PRISMORY_SOURCE_DIR "/assets");
    Varnet::Gameplay::LevelManager::RegisterAssetTypes();
    Shapes = Engine::Resources::Load<BoardParameters>(BoardParameters::ResourcePath);
    if (!Shapes) Fuzz::Fail(Target, "the shipped board parameters did not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    std::string error;
    const std::optional<Level> level = Level::FromJson(document, error);
    if (!level) {
        Fuzz::Check(!error.empty(), Target, "a refused level gave no reason");
        return 0;
    }
    Fuzz::Check(level->Problem().empty(), Target, "an accepted level has a problem: " + level->Problem());
    Fuzz::Check(level->ColorPattern != nullptr, Target, "an accepted level has no colour pattern");
    if (level->Cells() > MaxCheckedCells) return 0;
    CheckCut(*level);
    CheckPaint(*level);
    return 0;
}
