/*
 * Checks the seeded number generator RandomStream: equal seeds replay equal sequences, and integer
 * and float ranges stay within their bounds and reach their ends. Most tests seed a stream with a
 * fixed number and draw thousands of values, so even the statistical checks give the same result
 * on each run. The case tables feed loops that keep drawing from one stream, so the order of their
 * rows affects which values a row sees.
 */
#include "platform/core/RandomStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using Engine::RandomStream;

namespace {

TEST(RandomStreamTest, SameSeedSameSequenceDifferentSeedDifferentSequence) {
    RandomStream a(12345), b(12345), c(12346);
    // Counts how often the neighbouring seed gives another number at the same position in the
    // sequence.
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        std::uint32_t x = a.NextUInt();
        ASSERT_EQ(x, b.NextUInt()) << i;
        differences += x != c.NextUInt() ? 1 : 0;
        ASSERT_EQ(a.Range(-50, 50), b.Range(-50, 50));
        ASSERT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
        // These results are dropped; c makes the same calls as a, so that the seed is the one
        // thing that differs between them.
        c.Range(-50, 50);
        c.Range(0.0f, 1.0f);
    }
    // Two unrelated sequences may still agree by chance, so up to 9 matches in the 1000 rounds are
    // tolerated.
    EXPECT_GT(differences, 990);
}

// Pinned output: recorded runs (--seed) must replay the same on every machine and compiler, so
// any change here is a change of every dealt board.
TEST(RandomStreamTest, SequenceIsPinned) {
    RandomStream stream(12345);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 6; ++i)
        first.push_back(stream.NextUInt());
    EXPECT_EQ(first, (std::vector<std::uint32_t>{2314518269u, 2498321016u, 2055377852u, 4042509560u,
                                                 1267802836u, 503974162u}));

    // Pins the step from raw draw to range value as well: a change to that mapping alone would
    // leave the list above intact and show up here.
    RandomStream ranges(2024);
    std::vector<int> dealt;
    for (int i = 0; i < 8; ++i)
        dealt.push_back(ranges.Range(0, 100));
    EXPECT_EQ(dealt, (std::vector<int>{94, 83, 28, 11, 68, 96, 91, 33}));
}

struct IntRangeCase {
    int Min, Max;
};

const IntRangeCase IntRanges[] = {
    {0, 10}, {-5, 5}, {0, 2}, {-3, -1}, {100, 107}, {7, 8},
};

TEST(RandomStreamTest, IntRangeCoversMinUpToButNeverMax) {
    RandomStream stream(99);
    for (const IntRangeCase& c : IntRanges) {
        SCOPED_TRACE(::testing::Message() << "[" << c.Min << ", " << c.Max << ")");
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = stream.Range(c.Min, c.Max);
            ASSERT_GE(v, c.Min);
            ASSERT_LT(v, c.Max);
            seen.insert(v);
        }
        // All values passed the bounds checks, so a full count means none was missed: [-3, -1)
        // must give exactly -3 and -2, a set of 2.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.Max - c.Min)) << "every value is reachable";
    }
}

TEST(RandomStreamTest, IntRangeOverTheWholeIntRangeStaysInside) {
    RandomStream stream(5);
    bool negative = false, positive = false;
    for (int i = 0; i < 2000; ++i) {
        // The width of this range is 4294967295, which overflows int, so it can't be worked out in
        // signed 32-bit arithmetic.
        int v = stream.Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomStreamTest, EmptyOrReversedIntRangeGivesMinWithoutDrawing) {
    RandomStream stream(1), untouched(1);
    EXPECT_EQ(stream.Range(3, 3), 3);
    EXPECT_EQ(stream.Range(5, 2), 5);
    EXPECT_EQ(stream.Range(INT_MAX, INT_MIN), INT_MAX);
    // The untouched twin is still at its first number; a draw in any of the three calls above
    // would have put the streams out of step.
    EXPECT_EQ(stream.NextUInt(), untouched.NextUInt());
}

struct FloatRangeCase {
    float Min, Max;
};

// The fourth row spans only about nine neighbouring float values, the fifth is reversed, and the
// last has a width of 2e30, still finite in a float.
const FloatRangeCase FloatRanges[] = {
    {0.0f, 1.0f}, {-2.5f, 7.25f}, {0.1f, 0.7f}, {1e-3f, 1e-3f + 1e-9f}, {5.0f, 2.0f}, {-1e30f, 1e30f},
};

TEST(RandomStreamTest, FloatRangeStaysWithinItsInclusiveBounds) {
    RandomStream stream(7);
    for (const FloatRangeCase& c : FloatRanges) {
        SCOPED_TRACE(::testing::Message() << "[" << c.Min << ", " << c.Max << "]");
        float lo = std::min(c.Min, c.Max), hi = std::max(c.Min, c.Max);
        // Both start at the opposite end, so the first draw replaces them.
        float smallest = hi, largest = lo;
        for (int i = 0; i < 20000; ++i) {
            float v = stream.Range(c.Min, c.Max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // Draws reach both ends of the range, not just its middle.
        EXPECT_LE(smallest, lo + (hi - lo) * 0.01f);
        EXPECT_GE(largest, hi - (hi - lo) * 0.01f);
    }
    EXPECT_EQ(stream.Range(4.5f, 4.5f), 4.5f);
}

TEST(RandomStreamTest, ValueIsWithinZeroAndOneAndSpreadsOverThem) {
    RandomStream stream(11);
    int buckets[10] = {};
    for (int i = 0; i < 100000; ++i) {
        float v = stream.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // A value of exactly 1.0 is allowed and would index bucket 10, so it is counted in bucket
        // 9.
        ++buckets[std::min(9, static_cast<int>(v * 10.0f))];
    }
    // An even spread puts 100000 / 10 = 10000 draws in each bucket; 500 is about five standard
    // deviations.
    for (int count : buckets)
        EXPECT_NEAR(count, 10000, 500);
}

} // namespace
