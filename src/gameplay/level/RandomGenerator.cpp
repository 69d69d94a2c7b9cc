#include "gameplay/level/RandomGenerator.h"

#include "platform/core/Random.h"
#include "platform/core/SceneStatic.h"

#include <cstdint>
#include <optional>

namespace Varnet::Utils {

namespace {

std::optional<Engine::RandomStream>& Stream() {
    static Engine::SceneStatic<std::optional<Engine::RandomStream>> stream;
    return stream;
}

} // namespace

Engine::RandomStream& RandomGenerator::FixedSeedRandom() {
    std::optional<Engine::RandomStream>& stream = Stream();
    if (!stream) stream = Engine::Random::Fork("RandomGenerator");
    return *stream;
}

void RandomGenerator::Initialize(int seed) {
    // Through unsigned, so negative seeds are seeds like any other.
    Stream() = Engine::RandomStream(static_cast<std::uint32_t>(seed));
}

float RandomGenerator::GetFloat() {
    // 24 bits fill a float's mantissa exactly, so the largest value is 1 - 2^-24, below 1.
    return static_cast<float>(FixedSeedRandom().NextUInt() >> 8) * (1.0f / 16777216.0f);
}

int RandomGenerator::GetInt() {
    return static_cast<int>(FixedSeedRandom().NextUInt() >> 1);
}

int RandomGenerator::GetInt(int min, int max) {
    return FixedSeedRandom().Range(min, max);
}

} // namespace Varnet::Utils
