#pragma once

namespace Varnet::Services {

// The sound effects; the value is also the index into SoundManager's clips and volumes.
enum class AudioType : int {
    ButtonClick = 0,
    PieceSelected = 1,
    PieceDropped = 2,
    PieceSnap = 3,
    PuzzleStart = 4,
    PuzzleComplete = 5,
    PlaceHolderSFX = 6,
    Star1 = 7,
    Star2 = 8,
    Star3 = 9,
};

inline constexpr int AudioTypeCount = 10;

} // namespace Varnet::Services
