#pragma once

#include <string>

namespace Varnet::Gameplay {

class GameData;

// The three star thresholds of Time and Moves mode, in percent of the budget left ("first_star",
// "second_star", "third_star"), read from the settings, and the star rule over them. Plain values
// with no scene, so the rules are tested directly.
class StarCriteria {
public:
    // The shipped thresholds, also what an unusable setting falls back to.
    static constexpr float DefaultFirst = 0.0f;
    static constexpr float DefaultSecond = 20.0f;
    static constexpr float DefaultThird = 40.0f;

    float First = DefaultFirst;
    float Second = DefaultSecond;
    float Third = DefaultThird;

    // Moves mode's thresholds: a setting whose value truncated towards zero is 0 (its magnitude is
    // below 1) counts as unset and takes its default. A value that is not a number, infinite or
    // negative can mean nothing as a share of the budget: it takes its default too, with one log
    // line naming the setting; so does a stray fraction like 0.5, which a tuner may not expect.
    static StarCriteria ForMoves(const GameData& settings);
    // Time mode's thresholds, taken as they are (0.5 is half a percent of the clock); only a value
    // that is not a number, infinite or negative takes its default, with one log line.
    static StarCriteria ForTime(const GameData& settings);

    // 3 at or above Third; else 2 at or above Second; else 1 above First; else 0.
    int Stars(float percentLeft) const;

    // Share of `total` that `left` is, in percent, in single precision; 0 when nothing is budgeted.
    static float PercentLeft(float left, float total);
    // How far right of the first marker's designed place a star marker goes on a bar this wide.
    static float Offset(float barWidth, float threshold) { return barWidth * threshold / 100.0f; }

    // A setting read for `owner` ("MovesMode"): the value itself when usable, else `fallback`
    // with one log line that names the setting and what was wrong. `unsetBelowOne` applies Moves
    // mode's rule that a magnitude below 1 means "unset" (silently for an exact 0).
    static float Setting(const char* owner, const char* name, float value, float fallback,
                         bool unsetBelowOne);
};

} // namespace Varnet::Gameplay
