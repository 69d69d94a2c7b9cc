#pragma once

namespace Engine {

// Counters read back from files (a launch count, mission progress) can hold any int, the largest
// included; adding to them must stop at the ends of int rather than overflow, which is undefined
// and in practice turns a huge count negative.
class Saturating {
public:
    // a + b, held at INT_MAX or INT_MIN when the true sum lies beyond them.
    static int Add(int a, int b);
};

} // namespace Engine
