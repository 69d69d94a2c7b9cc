#pragma once

#include "platform/core/RandomStream.h"

#include <cstdint>
#include <string_view>

namespace Engine {

// The one seed behind every random source of the game. --seed sets it through InitState; without
// one the first use seeds from the system's entropy, and Seed() tells which seed that was so a
// run can be repeated. Subsystems that must not disturb each other's sequences take their own
// stream with Fork.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static std::uint32_t Seed();

    // Integer in [min, max); min when min >= max.
    static int Range(int min, int max);
    // Float in [min, max], both ends included; min when min == max.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value();

    // A stream that depends only on the seed and the name, not on how much the shared stream or
    // any other fork has been used.
    static RandomStream Fork(std::string_view name);
};

} // namespace Engine
