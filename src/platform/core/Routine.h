#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

// What a finished routine's final suspension hands back. No wasm tail calls in the browsers we aim
// at: there the parent is resumed from inside instead of being handed back to the caller.
#if defined(__EMSCRIPTEN__)
using FinalSuspend = void;
#else
using FinalSuspend = std::coroutine_handle<>;
#endif

struct CoroutineState;
struct RoutineAwaiter;

// What a routine can wait for. Every wait resumes on a later frame, never inside the frame
// that started it.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
};

// A timed sequence written as a C++20 coroutine: `Routine Deal() { co_await WaitForSeconds(1); }`.
// It does nothing until a component starts it (Component::StartCoroutine), or until another
// routine awaits it, which runs it at once and continues when it has finished. A Routine owns
// its coroutine frame; destroying it ends the routine without running further.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        int kind;
        double seconds;
        std::function<bool()> predicate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        FinalSuspend await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        CoroutineState* state = nullptr;
        std::coroutine_handle<> parent;
        bool nested = false;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        RoutineAwaiter await_transform(Routine&& r);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }

private:
    friend struct RoutineAwaiter;
    explicit Routine(Handle h) : _handle(h) {}
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Awaiting a nested routine runs it at once; the awaiting routine goes on when it has finished
// (on the next frame if it finished without waiting). An exception it ended with is rethrown.
struct RoutineAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child._handle || child._handle.done(); }
    bool await_suspend(Routine::Handle parent);
    void await_resume();
};

// A started routine, as returned by StartCoroutine; pass it to StopCoroutine.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(unsigned long long id) : _id(id) {}
    unsigned long long Id() const { return _id; }
    explicit operator bool() const { return _id != 0; }
    bool operator==(const Coroutine&) const = default;

private:
    unsigned long long _id = 0;
};

} // namespace Engine
