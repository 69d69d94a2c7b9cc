/*
 * Runs coroutines that the frame loop resumes. A co_await records in the shared CoroutineState
 * which frame to resume and what it waits for; the two resume passes test those waits in start
 * order and continue the stored leaf. A nested routine shares its root's state, and when it ends
 * control passes to the routine awaiting it. While any routine is being resumed, stopping only
 * marks a state; its frames are freed once the resume depth is back to zero.
 */
#include "platform/core/CoroutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace Engine {

namespace {
// Game and real time are doubles that grow by float-ish steps; a wait that lands on a frame
// boundary must not slip a frame because of rounding.
constexpr double TimeEpsilon = 1e-7;
} // namespace

// --- awaiters -------------------------------------------------------------------------------

void Routine::WaitAwaiter::await_suspend(Handle h) noexcept {
    CoroutineState* s = h.promise().state;
    if (s == nullptr) return;
    s->leaf = h;
    s->kind = static_cast<WaitKind>(kind);
    // Ready compares this with the current frame, so even a wait of zero seconds lasts until the
    // next frame.
    s->waitFrame = Time::frameCount();
    s->predicate = std::move(predicate);
    if (s->kind == WaitKind::Seconds) s->resumeAt = Time::timeAsDouble() + seconds;
    if (s->kind == WaitKind::SecondsRealtime) s->resumeAt = Time::unscaledTimeAsDouble() + seconds;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    return {static_cast<int>(WaitKind::Seconds), w.seconds, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return {static_cast<int>(WaitKind::SecondsRealtime), w.seconds, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return {static_cast<int>(WaitKind::NextFrame), 0.0, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return {static_cast<int>(WaitKind::EndOfFrame), 0.0, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    return {static_cast<int>(WaitKind::Until), 0.0, std::move(w.predicate)};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    return {static_cast<int>(WaitKind::While), 0.0, std::move(w.predicate)};
}

RoutineAwaiter Routine::promise_type::await_transform(Routine&& r) {
    return RoutineAwaiter{std::move(r)};
}

bool RoutineAwaiter::await_suspend(Routine::Handle parent) {
    CoroutineState* s = parent.promise().state;
    auto& cp = child._handle.promise();
    // The child records its waits in the parent's state, so the scheduler resumes the innermost
    // frame directly.
    cp.state = s;
    cp.nested = true;
    if (s != nullptr) s->leaf = child._handle;
    // Run before the parent is set: a child that ends at once then finds no parent in AfterFinal,
    // and control returns here instead of resuming a parent that is still suspending.
    child._handle.resume();
    if (child._handle.done()) {
        // Finished without waiting: the parent goes on next frame, as after any other wait.
        if (s != nullptr) {
            s->leaf = parent;
            s->kind = WaitKind::NextFrame;
            s->waitFrame = Time::frameCount();
        }
        return true;
    }
    // The child is waiting. AfterFinal uses this link to continue the parent in the same pass in
    // which the child ends.
    cp.parent = parent;
    return true;
}

void RoutineAwaiter::await_resume() {
    // The child's exception surfaces at the parent's co_await, where the parent can catch it.
    if (child._handle && child._handle.promise().exception)
        std::rethrow_exception(child._handle.promise().exception);
}

namespace {
// Who runs next once the routine h has finished: its parent when it was awaited, else nobody
// (an empty handle).
std::coroutine_handle<> AfterFinal(Routine::Handle h) noexcept {
    auto& p = h.promise();
    if (p.nested) {
        if (p.parent && p.state != nullptr) {
            p.state->leaf = p.parent;
            p.state->kind = WaitKind::Ready;
        }
        return p.parent;
    }
    // Only a root gets here. Resume sees the flag once control is back and has Finish report any
    // exception.
    if (p.state != nullptr) p.state->done = true;
    return {};
}
} // namespace

#if defined(__EMSCRIPTEN__)
void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // h may be destroyed by its parent from here on.
    if (std::coroutine_handle<> next = AfterFinal(h)) next.resume();
}
#else
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    std::coroutine_handle<> next = AfterFinal(h);
    // Returning the handle transfers control without growing the stack, so long chains of nested
    // routines stay flat. The noop handle gives control back to whoever called resume.
    return next ? next : std::noop_coroutine();
}
#endif

// --- scheduler ------------------------------------------------------------------------------

CoroutineScheduler::~CoroutineScheduler() {
    Clear();
}

Coroutine CoroutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    auto state = std::make_unique<CoroutineState>();
    state->id = _nextId++;
    state->owner = owner;
    state->ownerName = owner != nullptr ? owner->TypeName() : std::string("(none)");
    state->root = std::move(routine);
    // The promise points at the heap state, whose address holds when the vector grows.
    state->root.handle().promise().state = state.get();
    state->leaf = state->root.handle();
    CoroutineState* raw = state.get();
    // Listed before its first run, so Stop and StopAll can find the routine while it is still
    // running.
    _states.push_back(std::move(state));
    Coroutine handle(raw->id);
    Resume(*raw);
    return raw->done || raw->stopped ? Coroutine{} : handle;
}

void CoroutineScheduler::Resume(CoroutineState& s) {
    // Counts nested resumes, since a routine may start another, which then runs inside it.
    ++_depth;
    s.running = true;
    // The old wait is cleared first because the routine sets its next one during the resume.
    s.kind = WaitKind::Ready;
    s.predicate = nullptr;
    s.leaf.resume();
    s.running = false;
    --_depth;
    if (s.done) Finish(s);
    if (s.stopped || s.done) {
        s.stopped = true;
        // Frames go now unless a resume further up the stack is still inside one of them.
        if (_depth == 0) s.root = Routine{};
    }
}

void CoroutineScheduler::Finish(CoroutineState& s) {
    // An exception from a nested routine gets here only if the routines awaiting it let it
    // through. It is logged and goes no further, so the other routines carry on.
    auto& p = s.root.handle().promise();
    if (p.exception) {
        try {
            std::rethrow_exception(p.exception);
        } catch (const std::exception& e) {
            Debug::LogError("Coroutine of " + s.ownerName + " ended by an exception: " + e.what());
        } catch (...) {
            Debug::LogError("Coroutine of " + s.ownerName + " ended by an unknown exception");
        }
    }
}

void CoroutineScheduler::Stop(const Coroutine& coroutine) {
    for (auto& s : _states) {
        if (s->id != coroutine.Id() || s->stopped) continue;
        s->stopped = true;
        // A frame must not be destroyed while it is executing, and at depth zero none is.
        // Otherwise the mark stands and the frames are freed later, by Resume or Compact.
        if (!s->running && _depth == 0) s->root = Routine{};
    }
}

void CoroutineScheduler::StopAll(const Component* owner) {
    for (auto& s : _states) {
        if (s->stopped) continue;
        Component* o = s->owner.Get();
        if (o == owner || (o == nullptr && owner == nullptr)) {
            s->stopped = true;
            if (!s->running && _depth == 0) s->root = Routine{};
        }
    }
}

void CoroutineScheduler::Clear() {
    for (auto& s : _states)
        s->stopped = true;
    // Erasing during a resume would destroy a state that Resume still uses, so the marks have to
    // do until Compact.
    if (_depth == 0) _states.clear();
}

bool CoroutineScheduler::Ready(const CoroutineState& s) const {
    const std::int64_t frame = Time::frameCount();
    switch (s.kind) {
    case WaitKind::Ready:
        return true;
    case WaitKind::NextFrame:
        return frame > s.waitFrame;
    case WaitKind::Seconds:
        // Half a second awaited at 2.0 gives resumeAt 2.5, and a frame at 2.49999995 passes thanks
        // to the epsilon.
        return frame > s.waitFrame && Time::timeAsDouble() + TimeEpsilon >= s.resumeAt;
    case WaitKind::SecondsRealtime:
        return frame > s.waitFrame && Time::unscaledTimeAsDouble() + TimeEpsilon >= s.resumeAt;
    case WaitKind::Until:
        // An empty predicate keeps Until waiting, while the While case takes it as false and goes
        // on next frame.
        return frame > s.waitFrame && s.predicate && s.predicate();
    case WaitKind::While:
        return frame > s.waitFrame && !(s.predicate && s.predicate());
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

void CoroutineScheduler::ResumeAfterUpdate() {
    // Fixed up front: routines started during the pass are appended, and have already run to their
    // first wait.
    const std::size_t count = _states.size();
    for (std::size_t i = 0; i < count && i < _states.size(); ++i) {
        CoroutineState& s = *_states[i];
        if (s.stopped || s.done || s.running) continue;
        // The owner is gone, so the routine ends without being resumed.
        if (!s.owner) {
            s.stopped = true;
            continue;
        }
        if (Ready(s)) Resume(s);
    }
    Compact();
}

void CoroutineScheduler::ResumeEndOfFrame() {
    const std::size_t count = _states.size();
    for (std::size_t i = 0; i < count && i < _states.size(); ++i) {
        CoroutineState& s = *_states[i];
        if (s.stopped || s.done || s.running) continue;
        if (!s.owner) {
            s.stopped = true;
            continue;
        }
        // Unlike Ready, this accepts the same frame, so a wait begun in Update ends after that
        // frame's rendering.
        if (s.kind == WaitKind::EndOfFrame && Time::frameCount() >= s.waitFrame) Resume(s);
    }
    Compact();
}

void CoroutineScheduler::Compact() {
    if (_depth != 0) return;
    _states.erase(
        std::remove_if(_states.begin(), _states.end(), [](const auto& s) { return s->stopped || s->done; }),
        _states.end());
}

std::size_t CoroutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_states.begin(), _states.end(), [](const auto& s) { return !s->stopped && !s->done; }));
}

bool CoroutineScheduler::IsRunning(const Coroutine& coroutine) const {
    return std::any_of(_states.begin(), _states.end(),
                       [&](const auto& s) { return s->id == coroutine.Id() && !s->stopped && !s->done; });
}

} // namespace Engine
