/*
 * Calendar arithmetic on plain date and time fields, with no time zone. Additions go through a
 * count of seconds from 1970-01-01, so carries across months and years come out of the two day
 * conversions, which undo each other. Text has one fixed 19-character form, and TryParse checks
 * the ranges; the arithmetic does not.
 */
#include "platform/core/DateTime.h"

#include <cstdio>

namespace Engine {

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// Rounds down where C++ division rounds towards zero: -1 / 86400 gives -1, not 0, so moments
// before 1970 fall on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
    return a - FloorDiv(a, b) * b;
}

// Days since 1970-01-01 in the proleptic Gregorian calendar, counted in 400-year eras (each
// exactly 146,097 days) with years starting in March so the leap day falls at the end.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // January and February count as months 10 and 11 of the year before.
    year -= month <= 2 ? 1 : 0;
    std::int64_t era = FloorDiv(year, 400);
    std::int64_t yearOfEra = year - era * 400;
    // The 153 / 5 formula gives the days before each month from March on: 0, 31, 61 and so on. For
    // 1970-01-01 it yields 306 in year 1969, and the result comes out as 0.
    std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    std::int64_t era = FloorDiv(days, 146097);
    std::int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing, so the last day of a 4-year or 400-year span stays
    // in its own year.
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// The caller must have checked the length, as the index is not checked here.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

bool DateTime::IsValid() const {
    return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
           Day <= DaysInMonth(Year, Month) && Hour >= 0 && Hour < 24 && Minute >= 0 && Minute < 60 &&
           Second >= 0 && Second < 60;
}

int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(FloorMod(DaysFromCivil(Year, Month, Day) + 4, 7));
}

int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(Year, Month, Day) - DaysFromCivil(Year, 1, 1)) + 1;
}

int DateTime::WeekOfYear() const {
    int d = DayOfYear() - 1;
    // Steps back from this date's weekday to that of 1 January, with Sunday as 0.
    int jan1 = static_cast<int>(FloorMod(DayOfWeek() - d, 7));
    // Days from the last Monday to 1 January: weeks start on Monday, and week 1 holds 1 January
    // however short it is. If that is a Sunday the offset is 6, and 2 January gives (1 + 6) / 7 +
    // 1 = 2.
    int offset = (jan1 - 1 + 14) % 7;
    return (d + offset) / 7 + 1;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    return FromSecondsSinceEpoch(TotalSecondsSinceEpoch() + seconds);
}

DateTime DateTime::AddDays(std::int64_t days) const {
    return AddSeconds(days * SecondsPerDay);
}

std::int64_t DateTime::TotalSecondsSinceEpoch() const {
    return DaysFromCivil(Year, Month, Day) * SecondsPerDay + Hour * 3600 + Minute * 60 + Second;
}

DateTime DateTime::FromSecondsSinceEpoch(std::int64_t seconds) {
    DateTime out;
    std::int64_t days = FloorDiv(seconds, SecondsPerDay);
    // Lies in 0 to 86399 because the day was rounded down: -1 gives day -1 and 86399, which is
    // 1969-12-31T23:59:59.
    std::int64_t rest = seconds - days * SecondsPerDay;
    CivilFromDays(days, out.Year, out.Month, out.Day);
    out.Hour = static_cast<int>(rest / 3600);
    out.Minute = static_cast<int>(rest / 60 % 60);
    out.Second = static_cast<int>(rest % 60);
    return out;
}

std::string DateTime::ToString() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year, Month, Day, Hour, Minute,
                  Second);
    return buffer;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    // The length is tested first so that the fixed indexes stay in range.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return false;
    DateTime value;
    if (!ReadDigits(text, 0, 4, value.Year) || !ReadDigits(text, 5, 2, value.Month) ||
        !ReadDigits(text, 8, 2, value.Day) || !ReadDigits(text, 11, 2, value.Hour) ||
        !ReadDigits(text, 14, 2, value.Minute) || !ReadDigits(text, 17, 2, value.Second))
        return false;
    if (!value.IsValid()) return false;
    // Written only after the checks, so a failed parse leaves the caller's value alone.
    out = value;
    return true;
}

} // namespace Engine
