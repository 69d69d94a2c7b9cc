// The other data assets the scenes load by resource path: colour patterns, difficulty segments,
// board parameters and the game settings. Every input goes to each parser; what one accepts must
// hold what its loader promises, and the settings must write back and read again unchanged.

#include "FuzzSupport.h"
#include "colors/BoardPainter.h"
#include "colors/ColorPattern.h"
#include "colors/InterpolationMode.h"
#include "gameplay/level/BoardGenerator.h"
#include "gameplay/level/BoardParameters.h"
#include "gameplay/level/DifficultySegmentation.h"
#include "save/GameData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Varnet::DifficultySegmentation;
using Varnet::Colors::BoardPainter;
using Varnet::Colors::ColorPattern;
using Varnet::Gameplay::BoardGenerator;
using Varnet::Gameplay::BoardParameters;
using Varnet::Gameplay::GameData;
using Varnet::Gameplay::InterpolationMode;

namespace {

constexpr std::string_view Target = "AssetJsonFuzz";
constexpr float Slack = 1e-4f;

// The slack widens the range at both ends: with 1e-4, a channel may lie from -0.0001 to 1.0001.
// NaN and the infinities fail whatever the slack.
bool InRange(float channel, float slack = 0.0f) {
    return std::isfinite(channel) && channel >= -slack && channel <= 1.0f + slack;
}

bool InRange(const Engine::Color& c, float slack = 0.0f) {
    return InRange(c.r, slack) && InRange(c.g, slack) && InRange(c.b, slack) && InRange(c.a, slack);
}

// Refusing a pattern is a valid outcome as long as a reason comes with it. An accepted one is
// checked twice: its corners as loaded, then the cells interpolated from them.
void CheckPattern(const nlohmann::json& document) {
    std::string error;
    const std::optional<ColorPattern> pattern = ColorPattern::FromJson(document, "Fuzzed", error);
    if (!pattern) {
        Fuzz::Check(!error.empty(), Target, "a refused colour pattern gave no reason");
        return;
    }
    for (const Engine::Color* corner : {&pattern->topLeftCorner, &pattern->topRightCorner,
                                        &pattern->bottomLeftCorner, &pattern->bottomRightCorner})
        Fuzz::Check(InRange(*corner), Target, "an accepted corner colour is outside [0, 1]");
    // A level refuses such a pattern; the painters need not handle it.
    if (pattern->TransparentBlackCorner()) return;
    // A few small boards, square and not, paint every cell finite and in range in every mode.
    for (const auto& [w, h] : {std::pair{2, 2}, std::pair{3, 5}, std::pair{7, 4}}) {
        // The three boards have 4, 15 and 28 cells, so the four modes together paint 188 cells for
        // one accepted pattern.
        for (InterpolationMode mode : {InterpolationMode::RGB, InterpolationMode::HSL, InterpolationMode::HSV,
                                       InterpolationMode::OKLab}) {
            // Sized before painting and made anew for each mode, so a colour left by the previous
            // mode cannot pass for this one's.
            std::vector<Engine::Color> cells(static_cast<std::size_t>(w * h));
            BoardPainter::Paint(w, h, pattern->topLeftCorner, pattern->topRightCorner,
                                pattern->bottomLeftCorner, pattern->bottomRightCorner, mode, cells);
            for (const Engine::Color& c : cells)
                Fuzz::Check(InRange(c, Slack), Target,
                            "a cell painted outside [0, 1] in mode " +
                                std::to_string(static_cast<int>(mode)));
        }
    }
}

void CheckSegment(const nlohmann::json& document) {
    std::string error;
    const std::optional<DifficultySegmentation> segment = DifficultySegmentation::FromJson(document, error);
    if (!segment) {
        Fuzz::Check(!error.empty(), Target, "a refused difficulty segment gave no reason");
        return;
    }
    // Zero is let through: a segment may hold no levels, but not fewer than none.
    Fuzz::Check(segment->NumberOfLevels >= 0, Target, "an accepted segment has a negative level count");
}

void CheckShapes(const nlohmann::json& document) {
    std::string error;
    const std::optional<BoardParameters> shapes = BoardParameters::FromJson(document, error);
    if (!shapes) {
        Fuzz::Check(!error.empty(), Target, "refused board parameters gave no reason");
        return;
    }
    // The three lists run parallel, one entry per shape, and may not be empty. The count is also
    // the upper bound for the shape indexes checked below.
    const std::size_t n = shapes->MetaData.size();
    Fuzz::Check(n > 0 && shapes->Pieces.size() == n && shapes->Holders.size() == n, Target,
                "accepted board parameters do not give one piece and holder per shape");
    for (const ::MetaData& m : shapes->MetaData)
        for (Edge edge : m.Edges)
            Fuzz::Check(edge != Edge::Unknown, Target, "an accepted shape has an undecided side");
    // However poor the shapes, a cut gives every cell a shape that exists.
    for (const auto& [w, h] : {std::pair{2, 2}, std::pair{5, 3}}) {
        // Height goes first here, whereas the painter above takes width first. The 5 by 3 board
        // must give 15 entries.
        const std::vector<int> chosen = BoardGenerator::ChooseShapes(h, w, shapes->MetaData);
        Fuzz::Check(chosen.size() == static_cast<std::size_t>(w * h), Target, "not one shape per cell");
        for (int k : chosen)
            Fuzz::Check(k >= 0 && static_cast<std::size_t>(k) < n, Target, "a shape index off the list");
    }
}

void CheckSettings(const nlohmann::json& document) {
    std::string error;
    const std::optional<GameData> first = GameData::FromJson(document, error);
    if (!first) {
        Fuzz::Check(!error.empty(), Target, "refused settings gave no reason");
        return;
    }
    const nlohmann::json written = first->ToJson();
    // The file is text: whatever the settings hold must survive being written as text.
    const nlohmann::json reread = nlohmann::json::parse(written.dump(), nullptr, false);
    // Parsing with exceptions off turns bad text into a discarded value, so the failure is
    // reported here with its own message.
    Fuzz::Check(!reread.is_discarded(), Target, "the settings wrote text that is not JSON");
    const std::optional<GameData> second = GameData::FromJson(reread, error);
    // The next line dereferences the second result, so this relies on the failure call not
    // returning.
    if (!second) Fuzz::Fail(Target, "settings that loaded do not load back: " + error);
    // Compares the loaded settings rather than the two texts, so key order or number formatting in
    // the input does not matter.
    Fuzz::Check(*second == *first, Target, "the settings changed across write and reload");
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

// All four checks read the same parsed document by const reference, so none can alter what the
// next one sees. The top level need not be an object: a bare number or an array reaches every
// parser too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    // Malformed text, empty input included, ends here, so the parsers below only ever see
    // well-formed JSON.
    if (document.is_discarded()) return 0;
    CheckPattern(document);
    CheckSegment(document);
    CheckShapes(document);
    CheckSettings(document);
    return 0;
}
