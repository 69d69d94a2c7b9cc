#pragma once

#include "platform/core/RandomStream.h"

namespace Varnet::Utils {

// A seeded random source of its own, so the backgrounds can replay one sequence without
// disturbing (or being disturbed by) the dealing. Until Initialize is called it follows the run's
// seed (--seed) through a named fork of Engine::Random, so a run still repeats exactly.
class RandomGenerator {
public:
    // Replaces the generator with a new one seeded with `seed`: the same seed gives the same
    // sequence on every machine.
    static void Initialize(int seed);

    // In [0, 1), never 1.
    static float GetFloat();
    // In [0, 2^31 - 1].
    static int GetInt();
    // In [min, max); min when max <= min.
    static int GetInt(int min, int max);

private:
    static Engine::RandomStream& FixedSeedRandom();
};

} // namespace Varnet::Utils
