#include "platform/core/RandomStream.h"

#include <algorithm>

namespace Engine {

namespace {
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

RandomStream::RandomStream(std::uint64_t seed) {
    // SplitMix64 is a bijection of its counter, so two draws are never both zero: the all-zero
    // state, the one xoshiro cannot leave, is impossible.
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x);
    std::uint64_t b = SplitMix64(x);
    _State[0] = static_cast<std::uint32_t>(a);
    _State[1] = static_cast<std::uint32_t>(a >> 32);
    _State[2] = static_cast<std::uint32_t>(b);
    _State[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t RandomStream::NextUInt() {
    std::uint32_t result = RotateLeft(_State[1] * 5u, 7) * 9u;
    std::uint32_t t = _State[1] << 9;
    _State[2] ^= _State[0];
    _State[3] ^= _State[1];
    _State[1] ^= _State[2];
    _State[0] ^= _State[3];
    _State[2] ^= t;
    _State[3] = RotateLeft(_State[3], 11);
    return result;
}

int RandomStream::Range(int min, int max) {
    if (min >= max) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejecting the top sliver that does not divide evenly keeps every value equally likely.
    std::uint64_t limit = (std::uint64_t{1} << 32) - (std::uint64_t{1} << 32) % span;
    std::uint64_t x = NextUInt();
    while (x >= limit)
        x = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float RandomStream::Range(float min, float max) {
    if (min == max) return min;
    // In double the difference of two floats is exact, so a draw of 1 lands exactly on max.
    double t = static_cast<double>(NextUInt()) / 4294967295.0;
    double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    float result = static_cast<float>(v);
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

float RandomStream::Value() {
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

} // namespace Engine
