#pragma once

// Counts the heap allocations a program makes while counting is on, by replacing the global
// operator new and delete. Include it in one source file of a program only (a test binary or the
// bench): the replacements are definitions. Every allocation passes here; while counting is off
// each pays one relaxed load.

#include <atomic>
#include <cstdlib>
#include <new>

namespace AllocationCount {
inline std::atomic<bool> Counting{false};
inline std::atomic<long> Allocations{0};
} // namespace AllocationCount

// The replacements pair malloc with free themselves; GCC's check cannot see that once they are
// inlined into each other.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (AllocationCount::Counting.load(std::memory_order_relaxed))
        AllocationCount::Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The standard library's temporary buffers ask with nothrow and give back with the plain delete:
// both halves must be ours, or a sanitizer sees its own new freed by our delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (AllocationCount::Counting.load(std::memory_order_relaxed))
        AllocationCount::Allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
