#include "platform/core/Clock.h"

#include <cmath>
#include <ctime>

namespace Engine {

namespace {
struct ClockState {
    bool fixed = false;
    DateTime start;
    double elapsed = 0.0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime SystemNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DateTime out;
    out.Year = local.tm_year + 1900;
    out.Month = local.tm_mon + 1;
    out.Day = local.tm_mday;
    out.Hour = local.tm_hour;
    out.Minute = local.tm_min;
    // A leap second shows as :60; one second early keeps the value valid.
    out.Second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return out;
}
} // namespace

DateTime Clock::Now() {
    const ClockState& s = State();
    if (!s.fixed) return SystemNow();
    // Sixty steps of 1/60 s sum to a hair under one second in binary; the nanosecond of slack
    // lets that count as the full second a player would expect.
    return s.start.AddSeconds(static_cast<std::int64_t>(std::floor(s.elapsed + 1e-9)));
}

void Clock::SetFixed(const DateTime& start) {
    ClockState& s = State();
    s.fixed = true;
    s.start = start;
    s.elapsed = 0.0;
}

bool Clock::IsFixed() {
    return State().fixed;
}

void Clock::Advance(double seconds) {
    ClockState& s = State();
    if (!s.fixed || !std::isfinite(seconds) || seconds <= 0.0) return;
    s.elapsed += seconds;
}

void Clock::Reset() {
    State() = ClockState{};
}

} // namespace Engine
