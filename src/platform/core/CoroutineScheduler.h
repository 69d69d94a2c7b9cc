#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Component;

enum class WaitKind { Ready, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, While };

// One started routine: its owner, the innermost frame now waiting (a nested routine's while it
// runs) and what that frame waits for.
struct CoroutineState {
    unsigned long long id = 0;
    Ref<Component> owner;
    std::string ownerName;
    Routine root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::Ready;
    double resumeAt = 0.0;
    std::int64_t waitFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

// Keeps every running routine of a scene and resumes them at the frame's two points: after
// Update (waits on frames, seconds, conditions and finished nested routines) and after
// rendering (WaitForEndOfFrame). Routines are resumed in the order they were started.
class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;
    ~CoroutineScheduler();

    Coroutine Start(Component* owner, Routine routine);
    void Stop(const Coroutine& coroutine);
    void StopAll(const Component* owner);
    void Clear();

    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

    std::size_t Count() const;
    bool IsRunning(const Coroutine& coroutine) const;

private:
    void Resume(CoroutineState& state);
    void Finish(CoroutineState& state);
    void Compact();
    bool Ready(const CoroutineState& state) const;

    std::vector<std::unique_ptr<CoroutineState>> _states;
    unsigned long long _nextId = 1;
    int _depth = 0;
};

} // namespace Engine
