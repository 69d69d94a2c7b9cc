#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <type_traits>

namespace Engine {

// A weak, generation-checked handle to a game object or component. It never owns; it reads as
// empty (nullptr, false) as soon as its object is destroyed, so "look it up again when the held
// one is gone" is `if (!ref) ref = Find...;`.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT: a null literal reads as "no object"
    Ref(T* object) {       // NOLINT: taking a handle of a live object is the common case
        if (object != nullptr && object->IsAlive()) {
            _index = object->HandleIndex();
            _generation = object->HandleGeneration();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {} // NOLINT: upcast

    T* Get() const {
        Object* o = Object::Resolve(_index, _generation);
        return o != nullptr ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator!() const { return Get() == nullptr; }

    void Reset() {
        _index = 0;
        _generation = 0;
    }

    // Two handles are equal when they were taken of the same object (even once it is gone).
    bool operator==(const Ref& o) const { return _index == o._index && _generation == o._generation; }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    std::uint64_t Key() const { return (static_cast<std::uint64_t>(_generation) << 32) | _index; }

private:
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

// Downcast a handle; empty when the object is gone or not a U.
template <typename U, typename T> Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

} // namespace Engine

template <typename T> struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>{}(r.Key());
    }
};
