/*
 * Checks a process-wide clock that either follows the system's local time or holds a fixed moment
 * that moves when Advance is called. The fixture resets it after each test, so a fixed moment
 * cannot leak into the next one.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

using Engine::Clock;
using Engine::DateTime;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::Reset(); }
};

TEST_F(ClockTest, FixedClockStartsAtItsMomentAndMovesOnlyWithAdvance) {
    DateTime start{2012, 12, 31, 23, 59, 58};
    Clock::SetFixed(start);
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::Now(), start);
    EXPECT_EQ(Clock::Now(), start) << "no real time passes for a fixed clock";

    // 1/60 has no exact binary form, so the sum of sixty steps may miss a whole second by a hair;
    // the clock must show 59 all the same.
    for (int frame = 0; frame < 60; ++frame)
        Clock::Advance(1.0 / 60.0);
    EXPECT_EQ(Clock::Now(), (DateTime{2012, 12, 31, 23, 59, 59})) << "sixty frames are one second";

    Clock::Advance(0.5);
    EXPECT_EQ(Clock::Now(), (DateTime{2012, 12, 31, 23, 59, 59})) << "part of a second shows no change";
    // The two halves add up, and the full second carries through minute, hour, day, month and
    // year.
    Clock::Advance(0.5);
    EXPECT_EQ(Clock::Now(), (DateTime{2013, 1, 1, 0, 0, 0}));

    Clock::Advance(7 * 86400.0);
    EXPECT_EQ(Clock::Now(), (DateTime{2013, 1, 8, 0, 0, 0}));
}

TEST_F(ClockTest, FixedClockNeverRunsBackwards) {
    DateTime start{2024, 3, 5, 14, 7, 9};
    Clock::SetFixed(start);
    Clock::Advance(-5.0);
    // NaN compares false with everything, so a plain "less than zero" check would let it through.
    Clock::Advance(std::nan(""));
    Clock::Advance(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(Clock::Now(), start);
}

TEST_F(ClockTest, SetFixedAgainRestartsFromTheNewMoment) {
    Clock::SetFixed({2024, 3, 5});
    Clock::Advance(100.0);
    Clock::SetFixed({2030, 6, 1});
    EXPECT_EQ(Clock::Now(), (DateTime{2030, 6, 1}));
}

TEST_F(ClockTest, UnfixedClockReadsTheSystemLocalTime) {
    Clock::SetFixed({2001, 1, 1});
    Clock::Reset();
    EXPECT_FALSE(Clock::IsFixed());
    // A million seconds is over eleven days, so a step that wrongly moved the unfixed clock would
    // far exceed the two seconds allowed below.
    Clock::Advance(1e6);

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    DateTime expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec};
    DateTime read = Clock::Now();
    EXPECT_TRUE(read.IsValid());
    EXPECT_LE(std::llabs(read.TotalSecondsSinceEpoch() - expected.TotalSecondsSinceEpoch()), 2)
        << read.ToString() << " vs " << expected.ToString();
}

} // namespace
