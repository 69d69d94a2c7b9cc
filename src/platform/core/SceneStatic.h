#pragma once

#include "platform/core/SceneStatics.h"

#include <utility>

namespace Engine {

// A static that belongs to a run of the game: it reads and assigns like the T it holds, and the
// engine puts it back to its initial value when its scene is unloaded, or, for a LaunchStatic,
// when the run ends (see SceneStatics for exactly when).
// Declared where the plain static was:
//
//   static inline Engine::SceneStatic<bool> BackButtonPressed = false;
//
// Member calls go through -> or Get(); the initial value is kept, so T must be copyable.
template <typename T, StaticLifetime L = StaticLifetime::Scene>
class SceneStatic final : public SceneStatics::Entry {
public:
    SceneStatic() : Entry(L), _initial{}, _value{} {}
    // Implicit, so a declaration keeps the form of the plain static it replaces.
    SceneStatic(T initial) : Entry(L), _initial(initial), _value(std::move(initial)) {} // NOLINT

    // Assigning copies the value only; the initial value and the registration stay.
    SceneStatic& operator=(const SceneStatic& other) {
        _value = other._value;
        return *this;
    }
    SceneStatic& operator=(const T& value) {
        _value = value;
        return *this;
    }
    SceneStatic& operator=(T&& value) {
        _value = std::move(value);
        return *this;
    }

    operator T&() { return _value; }             // NOLINT: reads as the plain static did
    operator const T&() const { return _value; } // NOLINT
    T& Get() { return _value; }
    const T& Get() const { return _value; }
    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }
    const T& Initial() const { return _initial; }

    void ResetToInitial() override { _value = _initial; }

private:
    const T _initial;
    T _value;
};

// A static kept for the whole launch, across scene loads: reset only when a Runtime ends or starts.
template <typename T> using LaunchStatic = SceneStatic<T, StaticLifetime::Launch>;

} // namespace Engine
