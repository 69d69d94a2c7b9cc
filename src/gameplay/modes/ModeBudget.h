#pragma once

namespace Varnet::Gameplay {

class GameData;

// The budgets of Time and Moves mode and the settings they are made from, as plain functions.
// A setting that cannot make a budget (not a number, infinite, negative) is replaced by the
// shipped value with one log line, so a bad settings asset never stalls or ends a level at once.
class ModeBudget {
public:
    static constexpr float DefaultMovesMultiplier = 2.5f;

    // Moves per unfixed piece: a value whose magnitude is below 1 counts as unset and gives 2.5.
    static float MovesMultiplier(const GameData& settings);
    // Moves added by one extra-moves reward and given on a continue.
    static int ExtraMoves(const GameData& settings);
    // Seconds of clock per unfixed piece.
    static float ChallengeTimerValue(const GameData& settings);
    // Seconds added by one extra-time reward and given on a continue.
    static int ExtraTime(const GameData& settings);

    // multiplier x pieces in single precision, to the nearest whole move, a half going to the
    // even neighbour (2.5 x 5 = 12.5 gives 12, 2.5 x 7 = 17.5 gives 18); held inside int.
    static int Moves(float multiplier, int unfixedPieces);
    // The budget after a continue that grants `extra` moves: at least `extra`, else the level's
    // own budget again.
    static int MovesAfterRetry(int movesTotal, int extra, float multiplier, int unfixedPieces);
    // Seconds for the whole level.
    static float Time(float secondsPerPiece, int unfixedPieces);
};

} // namespace Varnet::Gameplay
