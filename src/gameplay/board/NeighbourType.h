#pragma once

namespace Varnet::Gameplay {

// A neighbouring cell. The first four share their values with Direction; the diagonals come
// after them, so code that only cares about sides walks the first half.
enum class NeighbourType {
    Up = 0,
    Right = 1,
    Left = 2,
    Down = 3,
    UpRight = 4,
    DownRight = 5,
    DownLeft = 6,
    UpLeft = 7,
};

} // namespace Varnet::Gameplay
