#include "ui/MissionClock.h"

#include <cmath>

namespace Varnet::UserInterface {

MissionClock::Display MissionClock::Split(float secondsLeft) {
    // The repaired record keeps the timer within a day; the clamp only keeps the casts defined.
    const float t = std::isfinite(secondsLeft) ? std::fmax(0.0f, std::fmin(secondsLeft, Day)) : 0.0f;
    const int m = static_cast<int>(t / 60.0f);
    return {m / 60, m % 60, static_cast<int>(t) - 60 * m};
}

std::string MissionClock::Text(const Display& d) {
    const std::string h = std::to_string(d.Hours);
    const std::string m = std::to_string(d.Minutes);
    const std::string s = std::to_string(d.Seconds);
    const std::string minutes = (d.Minutes >= 10 ? m : "0" + m) + " m : " + s + " s";
    if (d.Hours >= 10) return "Time left = " + h + " h : " + minutes;
    if (d.Hours >= 1) return "Time left = 0" + h + " h : " + minutes;
    if (d.Minutes >= 1) return "Time left = " + minutes;
    return "Time left = " + s + " s";
}

int MissionClock::SecondsSinceMidnight(const Engine::DateTime& at) {
    return at.Hour * 3600 + at.Minute * 60 + at.Second;
}

MissionClock::Left MissionClock::TimeLeft(float missionTime, const Closing& closing,
                                          const Engine::DateTime& now) {
    const int seconds = SecondsSinceMidnight(now);
    if (closing.Date == now.Day) {
        // A clock put back never hands out extra time.
        const int elapsed = seconds > closing.Time ? seconds - closing.Time : 0;
        const float left = missionTime - static_cast<float>(elapsed);
        return {left, left <= 0.0f};
    }
    // Only the day of the month is stored, so "yesterday" is whatever day of the month came
    // before today: the 31st before the 1st, the 28th before 1 March.
    if (closing.Date == now.AddDays(-1).Day && seconds < closing.ActivationTime) {
        const float elapsed = static_cast<float>(seconds - closing.Time) + Day;
        return {missionTime - elapsed, false};
    }
    return {0.0f, true};
}

} // namespace Varnet::UserInterface
