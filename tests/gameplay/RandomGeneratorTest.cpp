/*
 * Checks that the game's static random generator can be replayed, keeps to its ranges and leaves
 * Engine::Random undisturbed. Its state is shared by the callers, so each test seeds it before
 * drawing.
 */
#include "gameplay/level/RandomGenerator.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

using Varnet::Utils::RandomGenerator;

namespace {

// A round mixes the three kinds of draw, so n gives 3n values. Scaling the float by 1e6 lets one
// vector comparison cover it too.
std::vector<int> Draw(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(RandomGenerator::GetInt());
        out.push_back(RandomGenerator::GetInt(-3, 4));
        out.push_back(static_cast<int>(RandomGenerator::GetFloat() * 1e6f));
    }
    return out;
}

TEST(RandomGeneratorTest, TheSameSeedReplaysTheSameSequenceAndAnotherSeedDoesNot) {
    RandomGenerator::Initialize(1234);
    const std::vector<int> first = Draw(50);
    RandomGenerator::Initialize(1234);
    EXPECT_EQ(Draw(50), first);
    RandomGenerator::Initialize(-1234);
    EXPECT_NE(Draw(50), first);
}

TEST(RandomGeneratorTest, ValuesStayInTheirRanges) {
    RandomGenerator::Initialize(7);
    bool sawMin = false, sawLast = false;
    for (int i = 0; i < 5000; ++i) {
        const float f = RandomGenerator::GetFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        ASSERT_GE(RandomGenerator::GetInt(), 0);
        const int k = RandomGenerator::GetInt(-3, 4);
        ASSERT_GE(k, -3);
        ASSERT_LT(k, 4);
        sawMin |= k == -3;
        sawLast |= k == 3;
    }
    EXPECT_TRUE(sawMin && sawLast) << "both ends of [min, max) come up";
    // An empty or reversed range gives back its first bound.
    EXPECT_EQ(RandomGenerator::GetInt(5, 5), 5);
    EXPECT_EQ(RandomGenerator::GetInt(5, 2), 5);
}

TEST(RandomGeneratorTest, ItsOwnSequenceLeavesTheSharedOneAlone) {
    Engine::Random::InitState(99);
    const float expected = Engine::Random::Value();
    // Rewinds the engine's sequence to the value just read; the draws below must not consume it.
    Engine::Random::InitState(99);
    RandomGenerator::Initialize(3);
    Draw(20);
    EXPECT_EQ(Engine::Random::Value(), expected);
}

} // namespace
