/*
 * Turns the star thresholds from the settings into usable numbers and rates what is left of a
 * budget against them. ForMoves and ForTime pass each threshold through Setting, which returns the
 * value or the default, so Stars then compares finite, non-negative numbers. PercentLeft works out
 * the percentage in the form Stars takes.
 */
#include "gameplay/modes/StarCriteria.h"

#include "platform/core/Debug.h"
#include "save/GameData.h"

#include <cmath>

namespace Varnet::Gameplay {

namespace {

std::string Number(float value) {
    if (std::isnan(value)) return "not a number";
    if (std::isinf(value)) return value > 0 ? "infinite" : "minus infinity";
    std::string text = std::to_string(value);
    // "0.500000" reads better as "0.5".
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    // The loop stops at the point, so "20.000000" becomes "20." and then "20", its own zero kept.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

} // namespace

float StarCriteria::Setting(const char* owner, const char* name, float value, float fallback,
                            bool unsetBelowOne) {
    std::string why;
    // Tested first: NaN fails both comparisons below and would otherwise be returned as usable.
    if (!std::isfinite(value))
        why = "is " + Number(value);
    else if (unsetBelowOne && std::trunc(value) == 0.0f) {
        if (value == 0.0f) return fallback; // unset, as shipped
        // -0.5 truncates to a zero too, so under unsetBelowOne it is reported here and not as
        // negative.
        why = "is " + Number(value) + ", of magnitude below 1, which counts as unset";
    } else if (value < 0.0f)
        why = "is negative (" + Number(value) + ")";
    if (why.empty()) return value;
    Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
        owner, std::string("setting ") + name + " " + why + "; " + Number(fallback) + " is used instead"));
    return fallback;
}

StarCriteria StarCriteria::ForMoves(const GameData& settings) {
    StarCriteria c;
    c.First =
        Setting("MovesMode", "Percentage1Star_Moves", settings.Percentage1Star_Moves, DefaultFirst, true);
    c.Second =
        Setting("MovesMode", "Percentage2Star_Moves", settings.Percentage2Star_Moves, DefaultSecond, true);
    c.Third =
        Setting("MovesMode", "Percentage3Star_Moves", settings.Percentage3Star_Moves, DefaultThird, true);
    return c;
}

StarCriteria StarCriteria::ForTime(const GameData& settings) {
    StarCriteria c;
    c.First =
        Setting("ChallengeModeTimerBar", "Percentage1Star", settings.Percentage1Star, DefaultFirst, false);
    c.Second =
        Setting("ChallengeModeTimerBar", "Percentage2Star", settings.Percentage2Star, DefaultSecond, false);
    c.Third =
        Setting("ChallengeModeTimerBar", "Percentage3Star", settings.Percentage3Star, DefaultThird, false);
    return c;
}

int StarCriteria::Stars(float percentLeft) const {
    // With the defaults, 40 gives 3, 20 gives 2, 0.1 gives 1, and exactly 0 gives none.
    if (percentLeft >= Third) return 3;
    if (percentLeft >= Second) return 2;
    if (percentLeft > First) return 1;
    return 0;
}

float StarCriteria::PercentLeft(float left, float total) {
    // Written as a negation so that a NaN total also gives 0.
    if (!(total > 0.0f)) return 0.0f;
    return left / total * 100.0f;
}

} // namespace Varnet::Gameplay
