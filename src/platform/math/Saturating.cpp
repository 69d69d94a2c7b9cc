/*
 * Adds with an overflow check and picks the limit from the sign of b, since overflow needs both
 * operands of one sign.
 */
#include "platform/math/Saturating.h"

#include <limits>

namespace Engine {

int Saturating::Add(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

} // namespace Engine
