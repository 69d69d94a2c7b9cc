/*
 * Turns a date and time into the leaderboard's weekday, its week number and the time left until
 * that number next changes, then into display text. CalculateTime counts from the Monday start
 * that GetCurrentDay defines, and no state is kept.
 */
#include "ui/LeaderBoardWeek.h"

#include <algorithm>

namespace Varnet::UserInterface {

int LeaderBoardWeek::GetCurrentDay(const Engine::DateTime& now) {
    const int weekday = now.DayOfWeek(); // Sunday 0
    return weekday == 0 ? 7 : weekday;
}

int LeaderBoardWeek::WeekNumber(const Engine::DateTime& now) {
    return now.WeekOfYear();
}

LeaderBoardWeek::TimeLeft LeaderBoardWeek::CalculateTime(const Engine::DateTime& now) {
    const int elapsed = (GetCurrentDay(now) - 1) * 86400 + now.Hour * 3600 + now.Minute * 60 + now.Second;
    // On Wednesday at 20:30:00 elapsed is 2 x 86400 + 73800 = 246600, which leaves 358200 seconds:
    // 4 days, 3 hours and 30 minutes.
    int seconds = TotalTime - elapsed;
    // The last week of a year is cut short by 1 January.
    const Engine::DateTime newYear{now.Year + 1, 1, 1, 0, 0, 0};
    if (newYear.IsValid()) {
        const auto untilNewYear = newYear.TotalSecondsSinceEpoch() - now.TotalSecondsSinceEpoch();
        if (untilNewYear < seconds) seconds = static_cast<int>(std::max<std::int64_t>(0, untilNewYear));
    }
    TimeLeft left;
    left.RemainingTime = seconds;
    left.Days = seconds / 86400;
    left.Hours = (seconds % 86400) / 3600;
    left.Minutes = (seconds % 3600) / 60;
    return left;
}

std::string LeaderBoardWeek::Text(const TimeLeft& left) {
    return "TIME LEFT: " + std::to_string(left.Days) + "D " + std::to_string(left.Hours) + "H " +
           std::to_string(left.Minutes) + "M";
}

} // namespace Varnet::UserInterface
