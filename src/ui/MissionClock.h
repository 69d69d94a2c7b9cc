#pragma once

#include "platform/core/DateTime.h"

#include <string>

namespace Varnet::UserInterface {

// The daily mission's 24-hour countdown as numbers: the text the menu shows and how much of the
// day passed while the app was closed. Pure, so every clock case is tested without a scene.
class MissionClock {
public:
    static constexpr float Day = 86400.0f;

    struct Display {
        int Hours = 0;
        int Minutes = 0;
        int Seconds = 0;
    };
    static Display Split(float secondsLeft);
    // "Time left = 05 h : 07 m : 09 s": hours and minutes below ten get a leading zero, a part that
    // is zero is left out from the front ("Time left = 07 m : 09 s", "Time left = 9 s").
    static std::string Text(const Display& display);

    static int SecondsSinceMidnight(const Engine::DateTime& at);

    // What the last save stored about the clock.
    struct Closing {
        int Date = 0;           // day of the month of the last save
        int Time = 0;           // seconds since midnight of the last save
        int ActivationTime = 0; // seconds since midnight when the mission started
    };
    struct Left {
        float MissionTime = Day;
        bool TimeEnded = false;
    };
    // The timer after the app was closed from the last save until now. Saved today: the time
    // since the save is taken off (none when the clock now reads earlier than the save). Saved
    // yesterday, and it is not yet the time of day the mission started: the time since the save
    // across midnight is taken off. Anything longer ago: the time is up.
    static Left TimeLeft(float missionTime, const Closing& closing, const Engine::DateTime& now);
};

} // namespace Varnet::UserInterface
