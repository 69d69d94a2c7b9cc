/*
 * Checks Random, the process-wide front to a single shared RandomStream, and the named streams
 * forked from it. Since that state is static and outlives a test, each test calls InitState before
 * it draws.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Random;
using Engine::RandomStream;

namespace {

std::vector<int> Draw(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Random::Range(0, 1000000));
    return out;
}

// Works on its own copy of the stream, so a caller's stream would not advance.
std::vector<std::uint32_t> Draw(RandomStream stream, int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(stream.NextUInt());
    return out;
}

TEST(RandomTest, InitStateRestartsTheSharedSequence) {
    Random::InitState(42);
    EXPECT_EQ(Random::Seed(), 42u);
    std::vector<int> first = Draw(50);
    // Moves the shared stream on through the float calls too, so the restart below can't depend on
    // where it stood.
    Random::Value();
    Random::Range(1.0f, 2.0f);
    Random::InitState(42);
    EXPECT_EQ(Draw(50), first);
    Random::InitState(43);
    EXPECT_NE(Draw(50), first);
}

TEST(RandomTest, SharedStreamIsTheStreamOfTheSeed) {
    Random::InitState(777);
    RandomStream same(777);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(Random::Range(-10, 10), same.Range(-10, 10));
}

TEST(RandomTest, ForksDependOnlyOnSeedAndName) {
    Random::InitState(9);
    std::vector<std::uint32_t> deal = Draw(Random::Fork("deal"), 20);
    // Advances the shared stream by 100 draws; a fork made from its current position instead of
    // its seed would now differ.
    Draw(100);
    Random::Fork("backgrounds").NextUInt();
    EXPECT_EQ(Draw(Random::Fork("deal"), 20), deal) << "use of other streams must not matter";

    EXPECT_NE(Draw(Random::Fork("backgrounds"), 20), deal);
    EXPECT_NE(Draw(Random::Fork("deal2"), 20), deal);
    EXPECT_NE(Draw(Random::Fork(""), 20), deal);
    EXPECT_NE(Draw(RandomStream(9), 20), deal) << "a fork is not the shared stream";

    Random::InitState(10);
    EXPECT_NE(Draw(Random::Fork("deal"), 20), deal);
    // Going back from seed 10 to 9 must bring the old fork back, so nothing of the earlier seed
    // may linger.
    Random::InitState(9);
    EXPECT_EQ(Draw(Random::Fork("deal"), 20), deal);
}

} // namespace
