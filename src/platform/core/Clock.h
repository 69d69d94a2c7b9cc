#pragma once

#include "platform/core/DateTime.h"

namespace Engine {

// The one source of the local date and time the game reads. Normally the system's local clock;
// fixed (from --now) it starts at a given moment and moves only with the frame time the app loop
// hands to Advance, so a headless run with its virtual frame clock repeats exactly.
class Clock {
public:
    static DateTime Now();

    // From now on Now() starts at start and follows Advance.
    static void SetFixed(const DateTime& start);
    static bool IsFixed();
    // Called by the app loop every frame with the unscaled frame time. Ignored unless fixed;
    // negative or non-finite steps are ignored too (the clock never runs backwards).
    static void Advance(double seconds);
    // Back to the system clock.
    static void Reset();
};

} // namespace Engine
