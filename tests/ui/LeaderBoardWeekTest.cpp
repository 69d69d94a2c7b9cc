#include "ui/LeaderBoardWeek.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::DateTime;
using Varnet::UserInterface::LeaderBoardWeek;

DateTime At(const std::string& text) {
    DateTime t;
    EXPECT_TRUE(DateTime::TryParse(text, t)) << text;
    return t;
}

struct WeekCase {
    const char* Date;
    int Week;
    int Day;
};

// The year's edges: 1 January always starts week 1, whatever weekday it is; a leap year that
// starts on a Sunday reaches week 54.
TEST(LeaderBoardWeekTest, WeekNumbersAroundNewYear) {
    const WeekCase cases[] = {
        {"2012-12-30T12:00:00", 53, 7}, {"2012-12-31T00:00:00", 54, 1}, {"2013-01-01T00:00:00", 1, 2},
        {"2024-12-31T23:59:59", 53, 2}, {"2025-01-01T00:00:00", 1, 3},  {"2025-01-05T23:59:59", 1, 7},
        {"2025-01-06T00:00:00", 2, 1},  {"2026-12-27T10:00:00", 52, 7}, {"2026-12-28T10:00:00", 53, 1},
        {"2026-12-31T23:59:59", 53, 4}, {"2027-01-01T00:00:00", 1, 5},  {"2027-01-04T08:00:00", 2, 1},
    };
    for (const WeekCase& c : cases) {
        EXPECT_EQ(LeaderBoardWeek::WeekNumber(At(c.Date)), c.Week) << c.Date;
        EXPECT_EQ(LeaderBoardWeek::GetCurrentDay(At(c.Date)), c.Day) << c.Date;
    }
}

struct TimeCase {
    const char* Now;
    const char* Text;
};

TEST(LeaderBoardWeekTest, TimeLeftRunsToSundayMidnightOrToNewYear) {
    const TimeCase cases[] = {
        {"2026-12-07T00:00:00", "TIME LEFT: 7D 0H 0M"},   // Monday, the week's first second
        {"2026-12-10T13:25:40", "TIME LEFT: 3D 10H 34M"}, // Thursday afternoon
        {"2026-12-13T23:59:00", "TIME LEFT: 0D 0H 1M"},   // Sunday, a minute to go
        {"2026-12-13T23:59:59", "TIME LEFT: 0D 0H 0M"},
        // The last week of 2026 ends on Thursday 31 December, when week 1 begins.
        {"2026-12-28T00:00:00", "TIME LEFT: 4D 0H 0M"},
        {"2026-12-30T10:00:00", "TIME LEFT: 1D 14H 0M"},
        {"2012-12-31T06:00:00", "TIME LEFT: 0D 18H 0M"}, // week 54 lasts a single day
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(LeaderBoardWeek::Text(LeaderBoardWeek::CalculateTime(At(c.Now))), c.Text) << c.Now;
}

TEST(LeaderBoardWeekTest, TimeLeftKeepsItsPartsConsistent) {
    const LeaderBoardWeek::TimeLeft left = LeaderBoardWeek::CalculateTime(At("2026-12-09T01:02:03"));
    EXPECT_EQ(left.RemainingTime, LeaderBoardWeek::TotalTime - (2 * 86400 + 3600 + 120 + 3));
    EXPECT_EQ(left.Days, 4);
    EXPECT_EQ(left.Hours, 22);
    EXPECT_EQ(left.Minutes, 57);
}

} // namespace
