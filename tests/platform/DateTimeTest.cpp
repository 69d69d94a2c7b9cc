/*
 * Checks DateTime's parsing, formatting, calendar numbers, arithmetic and ordering. Expected
 * values come from hand-made tables, from walking through whole years day by day, and from the C
 * library's gmtime_r. Most tests build dates directly with braces, where fields left out are zero,
 * so {2024, 1, 1} is midnight.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

using Engine::DateTime;

namespace {

// A text that fails to parse is reported here but does not stop the test; the caller then gets
// whatever out holds.
DateTime Parse(const char* text) {
    DateTime out;
    EXPECT_TRUE(DateTime::TryParse(text, out)) << text;
    return out;
}

TEST(DateTimeTest, ParseAndFormatRoundTrip) {
    // Covers the first and last accepted years and two leap days. 2000 is a leap year because it
    // divides by 400.
    for (const char* text : {"2024-03-05T14:07:09", "0001-01-01T00:00:00", "9999-12-31T23:59:59",
                             "2024-02-29T12:00:00", "2000-02-29T23:59:59", "1970-01-01T00:00:00"}) {
        DateTime value = Parse(text);
        EXPECT_TRUE(value.IsValid()) << text;
        EXPECT_EQ(value.ToString(), text);
    }
    DateTime value = Parse("2024-03-05T14:07:09");
    EXPECT_EQ(value, (DateTime{2024, 3, 5, 14, 7, 9}));
}

TEST(DateTimeTest, TryParseRejectsAnythingButARealMomentInTheExactFormat) {
    // The rows break the length, the separators, the digits or the ranges. "+024" keeps the right
    // length of 19 characters, so it catches a parser that lets a sign through. 1900 divides by
    // 100 but not by 400, so it has no 29 February.
    const char* bad[] = {
        "",
        "2024-03-05",
        "2024-03-05T14:07",
        "2024-03-05T14:07:09Z",
        "2024-03-05T14:07:09 ",
        " 2024-03-05T14:07:09",
        "2024-03-05 14:07:09",
        "2024/03/05T14:07:09",
        "2024-3-05T14:07:09",
        "24-03-05T14:07:009",
        "2024-03-05t14:07:09",
        "+024-03-05T14:07:09",
        "2024-0a-05T14:07:09",
        "2024-00-05T14:07:09",
        "2024-13-05T14:07:09",
        "2024-03-00T14:07:09",
        "2024-04-31T14:07:09",
        "2023-02-29T14:07:09",
        "1900-02-29T14:07:09",
        "2024-03-05T24:00:00",
        "2024-03-05T14:60:09",
        "2024-03-05T14:07:60",
        "0000-01-01T00:00:00",
    };
    for (const char* text : bad) {
        // Starts from a valid date that no row contains, so a partly written result would show.
        DateTime out{1999, 1, 2, 3, 4, 5};
        EXPECT_FALSE(DateTime::TryParse(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, (DateTime{1999, 1, 2, 3, 4, 5})) << "a rejected text leaves out alone";
    }
}

// Week 54 needs a leap year that starts on a Sunday, such as 2012: 1 January is week 1 alone, the
// next 364 days fill weeks 2 to 53, and 31 December is the Monday that starts week 54.
struct CalendarCase {
    DateTime Date;
    int DayOfWeek; // Sunday = 0
    int DayOfYear;
    int Week;
};

// Weeks worked out by hand: week 1 is 1 January up to the first Sunday, and each Monday starts
// the next one.
const CalendarCase CalendarCases[] = {
    {{1970, 1, 1}, 4, 1, 1},
    {{2000, 1, 1}, 6, 1, 1}, // Saturday: 1-2 January are week 1, Monday 3rd is week 2
    {{2000, 1, 3}, 1, 3, 2},
    {{2012, 1, 1}, 0, 1, 1}, // Sunday: alone in week 1
    {{2012, 1, 2}, 1, 2, 2},
    {{2012, 12, 30}, 0, 365, 53},
    {{2012, 12, 31}, 1, 366, 54}, // leap year starting on a Sunday
    {{2013, 1, 1}, 2, 1, 1},
    {{2021, 12, 31}, 5, 365, 53},
    {{2022, 1, 2}, 0, 2, 1},
    {{2022, 1, 3}, 1, 3, 2},
    {{2022, 12, 31}, 6, 365, 53},
    {{2023, 1, 1}, 0, 1, 1},
    {{2023, 1, 2}, 1, 2, 2},
    {{2024, 1, 1}, 1, 1, 1}, // Monday: week 1 is a full week
    {{2024, 1, 7}, 0, 7, 1},
    {{2024, 1, 8}, 1, 8, 2},
    {{2024, 2, 29}, 4, 60, 9},
    {{2024, 3, 1}, 5, 61, 9},
    {{2024, 12, 31}, 2, 366, 53},
    {{1999, 12, 31}, 5, 365, 53},
    {{2038, 1, 19}, 2, 19, 4},
    {{1900, 3, 1}, 4, 60, 9}, // 1900 is not a leap year
    {{1, 1, 1}, 1, 1, 1},
};

TEST(DateTimeTest, DayOfWeekDayOfYearAndWeekOfYear) {
    for (const CalendarCase& c : CalendarCases) {
        SCOPED_TRACE(c.Date.ToString());
        EXPECT_EQ(c.Date.DayOfWeek(), c.DayOfWeek);
        EXPECT_EQ(c.Date.DayOfYear(), c.DayOfYear);
        EXPECT_EQ(c.Date.WeekOfYear(), c.Week);
    }
}

TEST(DateTimeTest, FirstOfJanuaryIsAlwaysWeekOneAndWeeksChangeOnlyOnMondays) {
    // Within this span calendars repeat every 28 years, so the 71 years meet every starting
    // weekday for both common and leap years.
    for (int year = 1990; year <= 2060; ++year) {
        DateTime day{year, 1, 1};
        ASSERT_EQ(day.WeekOfYear(), 1) << year;
        int week = 1;
        while (day.Year == year) {
            DateTime next = day.AddDays(1);
            // Stops before the new year, where the count goes back to 1 whatever the weekday.
            if (next.Year != year) break;
            // Monday is 1 here, as Sunday is 0.
            int expected = next.DayOfWeek() == 1 ? week + 1 : week;
            ASSERT_EQ(next.WeekOfYear(), expected) << next.ToString();
            week = expected;
            day = next;
        }
    }
}

TEST(DateTimeTest, SecondsSinceEpochAgreeWithTheCLibraryInUtc) {
    // gmtime_r does the same civil arithmetic, so it serves as an independent check from 1900 to
    // 2200, both directions; where time_t has 32 bits (the web build), over the years it covers.
    constexpr bool narrow = sizeof(std::time_t) < 8;
    const std::int64_t first = narrow ? std::int64_t{INT32_MIN} : -2208988800LL;
    const std::int64_t last = narrow ? std::int64_t{INT32_MAX} : 7258118400LL;
    // The step is 90 days and 1777 seconds, so the date and the time of day both shift from one
    // sample to the next. A 64-bit counter keeps the last addition from overflowing where time_t
    // is narrow.
    for (std::int64_t t = first; t < last; t += 7777777) {
        std::time_t time = static_cast<std::time_t>(t);
        std::tm tm{};
        ASSERT_NE(gmtime_r(&time, &tm), nullptr);
        // tm counts years from 1900, and months and days of the year from zero, hence the added
        // offsets here and below.
        DateTime expected{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
        DateTime value = DateTime::FromSecondsSinceEpoch(t);
        ASSERT_EQ(value, expected) << t;
        ASSERT_EQ(value.TotalSecondsSinceEpoch(), t);
        ASSERT_EQ(value.DayOfWeek(), tm.tm_wday) << value.ToString();
        ASSERT_EQ(value.DayOfYear(), tm.tm_yday + 1) << value.ToString();
    }
}

TEST(DateTimeTest, ArithmeticCarriesAcrossBoundaries) {
    EXPECT_EQ((DateTime{1970, 1, 1}).TotalSecondsSinceEpoch(), 0);
    EXPECT_EQ((DateTime{2000, 1, 1}).TotalSecondsSinceEpoch(), 946684800);
    // Before 1970 the day has to be rounded down: -1 is second 86399 of the day before, while
    // plain integer division of -1 by 86400 gives day 0.
    EXPECT_EQ((DateTime{1969, 12, 31, 23, 59, 59}).TotalSecondsSinceEpoch(), -1);

    EXPECT_EQ((DateTime{2012, 12, 31, 23, 59, 59}).AddSeconds(1), (DateTime{2013, 1, 1, 0, 0, 0}));
    EXPECT_EQ((DateTime{2013, 1, 1, 0, 0, 0}).AddSeconds(-1), (DateTime{2012, 12, 31, 23, 59, 59}));
    EXPECT_EQ((DateTime{2024, 2, 28, 10, 0, 0}).AddDays(1), (DateTime{2024, 2, 29, 10, 0, 0}));
    EXPECT_EQ((DateTime{2023, 2, 28, 10, 0, 0}).AddDays(1), (DateTime{2023, 3, 1, 10, 0, 0}));
    EXPECT_EQ((DateTime{2024, 3, 1}).AddDays(-1), (DateTime{2024, 2, 29}));
    // 366 days lead to the same date a year later because 29 February 2024 lies between.
    EXPECT_EQ((DateTime{2024, 1, 31}).AddDays(366), (DateTime{2025, 1, 31}));
}

TEST(DateTimeTest, ComparisonFollowsTime) {
    DateTime a{2024, 3, 5, 14, 7, 9};
    EXPECT_LT(a, a.AddSeconds(1));
    // Here the earlier moment has the larger month, day and time, so the year must be compared
    // first. The next line does the same for month before day.
    EXPECT_LT((DateTime{2023, 12, 31, 23, 59, 59}), (DateTime{2024, 1, 1}));
    EXPECT_LT((DateTime{2024, 1, 31}), (DateTime{2024, 2, 1}));
    EXPECT_GT(a, a.AddDays(-1));
    EXPECT_EQ(a, a.AddSeconds(0));
}

} // namespace
