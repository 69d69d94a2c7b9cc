// The daily mission's countdown: the text of every row of its table, and the time taken off for
// the days and hours the app was closed, across month and year ends and a clock put back.

#include "ui/MissionClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Varnet::UserInterface::MissionClock;

Engine::DateTime At(const char* text) {
    Engine::DateTime t;
    EXPECT_TRUE(Engine::DateTime::TryParse(text, t)) << text;
    return t;
}

// Gives a time of day as seconds since midnight, the form in which closing and start times are
// stored: 23:00:00 is 82800.
int Seconds(int h, int m, int s) {
    return h * 3600 + m * 60 + s;
}

TEST(MissionClockTest, TheTextFollowsTheCountdownTableRowByRow) {
    struct Case {
        float Left;
        const char* Text;
    };
    // The rows sit on both sides of each change of layout: 36000 and 35999, 3600 and 3599, 600 and
    // 599, 60 and 59.9. Seconds are never padded, and fractions are dropped rather than rounded,
    // so 86399.9 still reads 59 s and 0.5 reads 0 s.
    const Case cases[] = {
        // Hours >= 10, minutes >= 10: no padding at all.
        {86399.0f, "Time left = 23 h : 59 m : 59 s"},
        {86399.9f, "Time left = 23 h : 59 m : 59 s"},
        {36000.0f + 600.0f, "Time left = 10 h : 10 m : 0 s"},
        // Hours >= 10, minutes below ten: the minutes get their zero.
        {36000.0f + 5 * 60 + 3, "Time left = 10 h : 05 m : 3 s"},
        {36000.0f, "Time left = 10 h : 00 m : 0 s"},
        // Hours 1 to 9: the hours get their zero.
        {3600.0f + 600.0f, "Time left = 01 h : 10 m : 0 s"},
        {9 * 3600.0f + 59, "Time left = 09 h : 00 m : 59 s"},
        {35999.0f, "Time left = 09 h : 59 m : 59 s"},
        {3600.0f, "Time left = 01 h : 00 m : 0 s"},
        // No hours: the hours are left out.
        {3599.0f, "Time left = 59 m : 59 s"},
        {600.0f, "Time left = 10 m : 0 s"},
        {5 * 60 + 7.0f, "Time left = 05 m : 7 s"},
        {599.0f, "Time left = 09 m : 59 s"},
        {60.0f, "Time left = 01 m : 0 s"},
        // No minutes either: the seconds alone.
        {59.9f, "Time left = 59 s"},
        {9.0f, "Time left = 9 s"},
        {0.5f, "Time left = 0 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Left);
        // Split and Text are tested as a pair, so a wrong row may come from either; the next test
        // looks at Split alone.
        EXPECT_EQ(MissionClock::Text(MissionClock::Split(c.Left)), c.Text);
    }
}

TEST(MissionClockTest, FiveMinutesSevenSecondsSplitsIntoItsThreeNumbers) {
    // 307.4 is 5 * 60 + 7.4, and the 0.4 is dropped.
    const MissionClock::Display d = MissionClock::Split(307.4f);
    EXPECT_EQ(d.Hours, 0);
    EXPECT_EQ(d.Minutes, 5);
    EXPECT_EQ(d.Seconds, 7);
}

TEST(MissionClockTest, AValueOutsideADayNeverOverflowsTheSplit) {
    // In C++, turning a float into an int that cannot hold it is undefined, and NaN has no int
    // value at all. Split therefore has to bring such values into range before it converts them.
    for (float v :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f, -1e30f}) {
        SCOPED_TRACE(v);
        const MissionClock::Display d = MissionClock::Split(v);
        EXPECT_GE(d.Hours, 0);
        // 24 is allowed because a full day, 86400 seconds, is itself a valid timer.
        EXPECT_LE(d.Hours, 24);
        EXPECT_GE(d.Seconds, 0);
    }
}

TEST(MissionClockTest, TheTimeTheAppWasClosedIsTakenOffTheMission) {
    struct Case {
        const char* Name;
        float Left;
        // In order: the day of the month the app was closed, the time of day it was closed, and
        // the time of day the mission started.
        MissionClock::Closing Closing;
        const char* Now;
        // May be negative: on the same day the closed time is simply subtracted, so 3000 - 3600
        // gives -600 and the mission counts as ended.
        float Expected;
        bool Ended;
    };
    // On the same day the gap comes off: 20000 - 3600 = 16400, and exactly 0 left is already an
    // end. Overnight the gap runs across midnight: 23:00 to 00:30 is 5400, and 7200 - 5400 = 1800.
    // Reaching the start time on the next day ends the mission with 0, and so does any other
    // change of date, even one day backwards. The month-end rows check that "the next day" follows
    // the calendar: 28 February comes right before 1 March in 2027 but not in 2028.
    const Case cases[] = {
        {"the same day, an hour later",
         20000.0f,
         {10, Seconds(9, 0, 0), Seconds(8, 0, 0)},
         "2026-03-10T10:00:00",
         16400.0f,
         false},
        {"the same day, longer than was left",
         3000.0f,
         {10, Seconds(9, 0, 0), Seconds(1, 0, 0)},
         "2026-03-10T10:00:00",
         -600.0f,
         true},
        {"the same day, exactly what was left",
         3600.0f,
         {10, Seconds(9, 0, 0), Seconds(1, 0, 0)},
         "2026-03-10T10:00:00",
         0.0f,
         true},
        {"closed at 23:00 with 2 h left, opened 00:30 before the start time",
         7200.0f,
         {10, Seconds(23, 0, 0), Seconds(1, 0, 0)},
         "2026-03-11T00:30:00",
         1800.0f,
         false},
        {"the next day, past the mission's start time",
         7200.0f,
         {10, Seconds(23, 0, 0), Seconds(1, 0, 0)},
         "2026-03-11T01:00:00",
         0.0f,
         true},
        {"two days later",
         80000.0f,
         {10, Seconds(23, 0, 0), Seconds(22, 0, 0)},
         "2026-03-12T00:10:00",
         0.0f,
         true},
        // Only the day of the month is stored: the day before the 1st is the last of the month before.
        {"31 January to 1 February",
         7200.0f,
         {31, Seconds(23, 0, 0), Seconds(1, 0, 0)},
         "2027-02-01T00:30:00",
         1800.0f,
         false},
        {"28 February to 1 March",
         7200.0f,
         {28, Seconds(23, 0, 0), Seconds(1, 0, 0)},
         "2027-03-01T00:30:00",
         1800.0f,
         false},
        {"31 December to 1 January",
         7200.0f,
         {31, Seconds(23, 0, 0), Seconds(1, 0, 0)},
         "2027-01-01T00:30:00",
         1800.0f,
         false},
        {"29 February to 1 March of a leap year",
         7200.0f,
         {29, Seconds(23, 0, 0), Seconds(1, 0, 0)},
         "2028-03-01T00:30:00",
         1800.0f,
         false},
        {"28 February to 1 March of a leap year is two days",
         7200.0f,
         {28, Seconds(23, 0, 0), Seconds(1, 0, 0)},
         "2028-03-01T00:30:00",
         0.0f,
         true},
        {"30 April to 1 May",
         7200.0f,
         {30, Seconds(23, 0, 0), Seconds(1, 0, 0)},
         "2027-05-01T00:30:00",
         1800.0f,
         false},
        {"31 March to 1 April",
         7200.0f,
         {31, Seconds(23, 0, 0), Seconds(1, 0, 0)},
         "2027-04-01T00:30:00",
         1800.0f,
         false},
        // A clock put back on the same day takes nothing off and gives nothing back.
        {"the clock put back an hour",
         5000.0f,
         {10, Seconds(12, 0, 0), Seconds(8, 0, 0)},
         "2026-03-10T11:00:00",
         5000.0f,
         false},
        {"the clock put back to the very second",
         5000.0f,
         {10, Seconds(12, 0, 0), Seconds(8, 0, 0)},
         "2026-03-10T12:00:00",
         5000.0f,
         false},
        {"the clock put back a day",
         5000.0f,
         {10, Seconds(12, 0, 0), Seconds(8, 0, 0)},
         "2026-03-09T12:00:00",
         0.0f,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The current time is passed in, so the rows depend on neither the real date nor the
        // game's clock.
        const MissionClock::Left left = MissionClock::TimeLeft(c.Left, c.Closing, At(c.Now));
        EXPECT_FLOAT_EQ(left.MissionTime, c.Expected);
        // The flag is checked apart from the time, since an ended mission may carry 0 or a
        // negative value.
        EXPECT_EQ(left.TimeEnded, c.Ended);
    }
}

} // namespace
