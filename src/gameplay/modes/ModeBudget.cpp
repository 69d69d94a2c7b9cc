/*
 * Turns the saved settings and a level's count of unfixed pieces into its move and time budgets.
 * The setting readers swap an unusable value for a fallback, and the calculations take plain
 * numbers and keep no state. A caller therefore reads the settings first and passes the results in
 * with the piece count.
 */
#include "gameplay/modes/ModeBudget.h"

#include "gameplay/modes/StarCriteria.h"
#include "platform/core/Debug.h"
#include "save/GameData.h"

#include <climits>
#include <cmath>
#include <string>

namespace Varnet::Gameplay {

namespace {

// Zero passes as a valid count; only a negative value is replaced, so -3 logs a warning and gives
// the fallback.
int Count(const char* owner, const char* name, int value, int fallback) {
    if (value >= 0) return value;
    Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
        owner, std::string("setting ") + name + " is negative (" + std::to_string(value) + "); " +
                   std::to_string(fallback) + " is used instead"));
    return fallback;
}

} // namespace

float ModeBudget::MovesMultiplier(const GameData& settings) {
    return StarCriteria::Setting("MovesMode", "MovesMultiplier", settings.MovesMultiplier,
                                 DefaultMovesMultiplier, true);
}

int ModeBudget::ExtraMoves(const GameData& settings) {
    return Count("MovesMode", "ExtraMoves", settings.ExtraMoves, GameData{}.ExtraMoves);
}

float ModeBudget::ChallengeTimerValue(const GameData& settings) {
    return StarCriteria::Setting("ChallengeModeTimerBar", "ChallengeTimerValue", settings.ChallengeTimerValue,
                                 GameData{}.ChallengeTimerValue, false);
}

int ModeBudget::ExtraTime(const GameData& settings) {
    return Count("ChallengeModeTimerBar", "ExtraTime", settings.ExtraTime, GameData{}.ExtraTime);
}

int ModeBudget::Moves(float multiplier, int unfixedPieces) {
    const float product = multiplier * static_cast<float>(unfixedPieces);
    // NaN would fail both range checks below and reach the cast to int, which is undefined for it.
    if (std::isnan(product)) return 0;
    // nearbyint rounds half to even in the default rounding mode.
    const float rounded = std::nearbyint(product);
    // As a float INT_MAX becomes 2147483648, one more than an int can hold, so equality has to be
    // caught here as well as anything larger.
    if (rounded >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

int ModeBudget::MovesAfterRetry(int movesTotal, int extra, float multiplier, int unfixedPieces) {
    if (movesTotal < extra) return extra;
    return Moves(multiplier, unfixedPieces);
}

float ModeBudget::Time(float secondsPerPiece, int unfixedPieces) {
    return secondsPerPiece * static_cast<float>(unfixedPieces);
}

} // namespace Varnet::Gameplay
