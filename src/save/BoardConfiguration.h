#pragma once

#include "save/GroupConfiguration.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Varnet::Save {

// One board holder of a saved Relax board and the piece it holds.
struct BoardConfiguration {
    int HolderID = 0;         // index of the board holder
    int PieceID = 0;          // index of the piece in the board's piece array
    int PieceSpriteOrder = 0; // draw order of the piece's main sprite
    bool Fixed = false;
    bool Placed = false;
    Save::GroupConfiguration GroupConfiguration;

    // Only for reading a stored entry back; the board always builds entries with all six values.
    BoardConfiguration() = default;
    BoardConfiguration(int holderID, int pieceID, int pieceSpriteOrder, bool fixed, bool placed,
                       const Save::GroupConfiguration& groupConfiguration)
        : HolderID(holderID), PieceID(pieceID), PieceSpriteOrder(pieceSpriteOrder), Fixed(fixed),
          Placed(placed), GroupConfiguration(groupConfiguration) {}

    bool operator==(const BoardConfiguration&) const = default;

    nlohmann::json ToJson() const;
    // Sets the keys present on a default entry; on failure `out` is untouched and error names
    // the field (prefixed with `path`).
    static bool FromJson(const nlohmann::json& json, BoardConfiguration& out, std::string& error,
                         std::string_view path = "BoardConfiguration");
};

} // namespace Varnet::Save
