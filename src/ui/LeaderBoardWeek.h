#pragma once

#include "platform/core/DateTime.h"

#include <string>

namespace Varnet::UserInterface {

// The leaderboard's calendar: which day of its week it is, which week of the year, and how long
// until the next week number begins. Pure, so the year's edges are tested directly.
class LeaderBoardWeek {
public:
    static constexpr int TotalTime = 604800; // seconds in a week

    struct TimeLeft {
        int Days = 0;
        int Hours = 0;
        int Minutes = 0;
        int RemainingTime = 0; // seconds
    };

    // Monday 1 ... Sunday 7.
    static int GetCurrentDay(const Engine::DateTime& now);
    // Week 1 starts on 1 January and every later week on a Monday.
    static int WeekNumber(const Engine::DateTime& now);
    // Until Sunday 24:00, or until 31 December 24:00 when that comes first: the week number
    // changes then too, and the board starts again.
    static TimeLeft CalculateTime(const Engine::DateTime& now);
    // "TIME LEFT: 3D 4H 5M".
    static std::string Text(const TimeLeft& left);
};

} // namespace Varnet::UserInterface
