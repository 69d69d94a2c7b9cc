#pragma once

#include <cstdint>

namespace Engine {

// A deterministic stream of random numbers: xoshiro128** seeded through SplitMix64. Everything
// is integer arithmetic of fixed width, so one seed gives the same sequence on every machine,
// compiler and standard library (the standard distributions would not).
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0);

    std::uint32_t NextUInt();
    // Integer in [min, max); min when min >= max. Unbiased over the whole int range.
    int Range(int min, int max);
    // Float in [min, max], both ends included; min when min == max. Reversed bounds give a value
    // between them.
    float Range(float min, float max);
    // Float in [0, 1], both ends included.
    float Value();

private:
    std::uint32_t _State[4];
};

} // namespace Engine
