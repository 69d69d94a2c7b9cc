#pragma once

namespace Varnet::Gameplay {

// How a level picks the pieces that start fixed. Stored as a number in old data, so any other
// value is possible and means that no piece starts fixed.
enum class FixedPiece {
    Deterministic = 0, // the cells listed in Level::FixedPiecePositions
    Random = 1,        // Level::NoOfFixedPieces distinct random cells
    None = -1,         // what an unknown name reads as
};

} // namespace Varnet::Gameplay
