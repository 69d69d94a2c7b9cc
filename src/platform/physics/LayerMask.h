/*
 * Packs layer membership into one 32-bit word and tests it one layer at a time. A
 * default-constructed mask holds every layer, so an empty one has to be asked for.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

namespace Engine {

// A set of the 32 layers: bit n stands for layer n.
struct LayerMask {
    std::uint32_t value = 0xFFFFFFFFu;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        std::uint32_t bits = 0;
        // Out-of-range layers are dropped silently; shifting by a negative count or by 32 or more
        // would be undefined.
        for (int l : layers)
            if (l >= 0 && l < 32) bits |= 1u << static_cast<unsigned>(l);
        return LayerMask(bits);
    }
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << static_cast<unsigned>(layer))) != 0;
    }
    constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace Engine
