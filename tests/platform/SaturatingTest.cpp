/*
 * Runs Saturating::Add over a table of int pairs and checks that a sum beyond either end of int
 * stays at that end. Max + 1 gives Max and Min - 1 gives Min, while Min + Max is the exact -1.
 */
#include "platform/math/Saturating.h"

#include <gtest/gtest.h>

#include <limits>

using Engine::Saturating;

namespace {

TEST(SaturatingTest, SumsStopAtTheEndsOfInt) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct Case {
        int A, B, Sum;
    };
    const Case cases[] = {
        {2, 3, 5},       {-2, 3, 1},         {Max - 1, 1, Max},  {Max, 1, Max},
        {Max, Max, Max}, {Max, -1, Max - 1}, {Min + 1, -1, Min}, {Min, -1, Min},
        {Min, Min, Min}, {Min, Max, -1},     {Max, 0, Max},      {0, Min, Min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.A) + " + " + std::to_string(c.B));
        EXPECT_EQ(Saturating::Add(c.A, c.B), c.Sum);
    }
}

} // namespace
