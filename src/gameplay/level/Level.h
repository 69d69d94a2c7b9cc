#pragma once

#include "colors/ColorPattern.h"
#include "gameplay/level/FixedPiece.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Varnet::Gameplay {

// One level: the board size, the pieces that start fixed and the corner colours. A data asset in
// "Scriptable Objects/Levels/<pack>/", loaded through Resources and shared read-only.
//
// On disk:
//   {"ID": 12, "BoardWidth": 5, "BoardHeight": 6, "Difficulty": "Beginner",
//    "FixedPieceAlgo": "Deterministic" | "Random" | <number>, "NoOfFixedPieces": 0,
//    "FixedPiecePositions": [0, 4, 25, 29], "ColorPattern": "<name of a colour pattern asset>"}
// Difficulty, FixedPieceAlgo, NoOfFixedPieces and FixedPiecePositions may be left out (empty,
// Deterministic, 0, []).
//
// A level is refused at load time, with one log line naming its file and the field, when it
// could not be played safely: ID outside 1 .. 400 (it indexes the star slots), a side below 2 or
// past the size limit below, a fixed count outside 0 .. cells (a random choice of distinct cells
// could never finish), a fixed position off the board or listed twice, every piece fixed from the
// start (nothing to play, no completion), or a colour pattern that is missing, unreadable, named
// outside the resource tree or has a transparent-black corner (the painters read that as "not
// painted"). Any other value stands: an unknown FixedPieceAlgo simply fixes nothing.
class Level {
public:
    static constexpr const char* Folder = "Scriptable Objects/Levels";

    // The largest board whose cells the screen fitting still draws at least as large as the tray
    // draws a piece. On the 9:16 reference view (5.625 x 10 world units, which the camera always
    // keeps in sight) the board gets 0.9 of the width and 19/30 of the height, a tray piece is a
    // 23rd of the height (0.435 units): 5.0625 / 11 = 0.460 and 6.333 / 14 = 0.452 still reach it,
    // 12 columns (0.422) or 15 rows (0.422) do not. Beyond this a board also costs seconds to build
    // and, at absurd sizes, more memory than a phone has.
    static constexpr int MaxBoardWidth = 11;
    static constexpr int MaxBoardHeight = 14;

    int ID = 0;
    int BoardWidth = 0;
    int BoardHeight = 0;
    // Level selection renames it at run time to the segment it lists the level under; the only
    // field of a loaded level that ever changes.
    mutable std::string Difficulty;
    FixedPiece FixedPieceAlgo = FixedPiece::Deterministic;
    int NoOfFixedPieces = 0;
    std::vector<int> FixedPiecePositions;
    // The name the level refers to its pattern by, kept for messages even when it did not load.
    std::string ColorPatternName;
    std::shared_ptr<const Colors::ColorPattern> ColorPattern;

    long long Cells() const { return static_cast<long long>(BoardWidth) * BoardHeight; }

    // The first field that breaks the rule above, as "<Field>: <why>", or empty when the level
    // can be played. Pure: it looks only at this object (a null ColorPattern is a missing one).
    std::string Problem() const;

    // Reads the fields, resolves the colour pattern through Resources and applies Problem().
    static std::optional<Level> FromJson(const nlohmann::json& document, std::string& error);
    static void RegisterAsset();
};

} // namespace Varnet::Gameplay
