#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// A local civil date and time to the second, with no time zone: the fields are what the player's
// clock shows. Arithmetic treats every day as 86,400 seconds, so adding a day across a daylight
// saving change keeps the hour. Fields are plain; IsValid tells whether they form a real moment
// (years 1 to 9999), and the other methods expect a valid value.
struct DateTime {
    int Year = 1970;
    int Month = 1; // 1..12
    int Day = 1;   // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    bool IsValid() const;

    // Sunday = 0 ... Saturday = 6.
    int DayOfWeek() const;
    // 1 January = 1 ... 31 December = 365 or 366.
    int DayOfYear() const;
    // Week 1 starts on 1 January and every later week on a Monday, so a leap year that starts on
    // a Sunday reaches week 54 (31 December 2012).
    int WeekOfYear() const;

    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddDays(std::int64_t days) const;

    // Seconds since 1970-01-01T00:00:00 read as the same civil time (negative before it).
    std::int64_t TotalSecondsSinceEpoch() const;
    static DateTime FromSecondsSinceEpoch(std::int64_t seconds);

    // "YYYY-MM-DDTHH:MM:SS".
    std::string ToString() const;
    // Accepts exactly the ToString format, and only real moments (no 30 February, no hour 24).
    static bool TryParse(std::string_view text, DateTime& out);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace Engine
