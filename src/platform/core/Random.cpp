#include "platform/core/Random.h"

#include <random>

namespace Engine {

namespace {
struct RandomState {
    bool seeded = false;
    std::uint32_t seed = 0;
    RandomStream stream;
};

RandomState& State() {
    static RandomState state;
    if (!state.seeded) {
        state.seed = std::random_device{}();
        state.stream = RandomStream(state.seed);
        state.seeded = true;
    }
    return state;
}

// FNV-1a: a fixed, byte-wise hash, unlike std::hash which differs between libraries.
std::uint64_t HashName(std::string_view name) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}
} // namespace

void Random::InitState(std::uint32_t seed) {
    RandomState& s = State();
    s.seed = seed;
    s.stream = RandomStream(seed);
}

std::uint32_t Random::Seed() {
    return State().seed;
}

int Random::Range(int min, int max) {
    return State().stream.Range(min, max);
}

float Random::Range(float min, float max) {
    return State().stream.Range(min, max);
}

float Random::Value() {
    return State().stream.Value();
}

RandomStream Random::Fork(std::string_view name) {
    // Spreading the seed over all 64 bits before mixing in the name keeps forks of nearby seeds,
    // and of the same seed under different names, far apart.
    return RandomStream(HashName(name) ^ (std::uint64_t{State().seed} * 0x9E3779B97F4A7C15ull));
}

} // namespace Engine
