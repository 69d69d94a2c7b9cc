/*
 * Runs the clock of a single tween. Goto clamps the requested position, splits the old and new
 * positions into a loop number and a point within that loop, and passes both to the virtual
 * Render, where a subclass such as Tweener asks Progress for the eased value. Startup comes before
 * the first Render. A callback may kill or move the tween, so Goto tests Killed and _jumps before
 * it goes on.
 */
#include "platform/tweens/TweenCore.h"

#include "platform/tweens/TweenManager.h"

#include <cmath>
#include <limits>

namespace Engine {

TweenCore::TweenCore(double duration, bool isSequence)
    : Duration(duration > 0.0 ? duration : 0.0), IsSequence(isSequence) {}

double TweenCore::FullDuration() const {
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return Duration * static_cast<double>(Loops);
}

std::int64_t TweenCore::CompletedLoops() const {
    if (Duration <= 0.0 || (!Infinite() && Position >= FullDuration())) return Completed ? Loops : 0;
    return static_cast<std::int64_t>(std::floor(Position / Duration));
}

void TweenCore::Locate(double position, std::int64_t& loop, double& local) const {
    if (Duration <= 0.0) {
        loop = Infinite() ? 0 : Loops - 1;
        local = 0.0;
        return;
    }
    // The exact end belongs to the last loop: with Duration 2 and Loops 3, position 6 gives loop 2
    // and local 2, where floor would give loop 3 and local 0.
    if (!Infinite() && position >= FullDuration()) {
        loop = Loops - 1;
        local = Duration;
        return;
    }
    double whole = std::floor(position / Duration);
    loop = static_cast<std::int64_t>(whole);
    local = position - whole * Duration;
    if (local < 0.0) local = 0.0;
    if (local > Duration) local = Duration;
}

float TweenCore::Progress(std::int64_t loop, double local) const {
    float u = Duration > 0.0 ? static_cast<float>(local / Duration) : 1.0f;
    if (Loop == LoopType::Yoyo && loop % 2 != 0) u = 1.0f - u;
    // A zero-length tween still eases over a unit span so yoyo and flash keep their direction.
    float span = Duration > 0.0 ? static_cast<float>(Duration) : 1.0f;
    return Ease::Evaluate(EaseType, u * span, span, Overshoot, Period);
}

void TweenCore::Goto(double position, Callbacks callbacks) {
    if (Killed) return;
    // A Goto made from a callback raises _jumps past this copy, which tells the outer call to
    // stop.
    const std::uint64_t jump = ++_jumps;
    TweenManager& manager = TweenManager::Instance();
    if (TargetLost()) {
        manager.EndQuietly(this);
        return;
    }
    if (!Started) {
        Started = true;
        Startup();
        if (callbacks == Callbacks::All && OnStart) {
            Invoke(OnStart);
            if (Killed || jump != _jumps) return;
            if (TargetLost()) {
                manager.EndQuietly(this);
                return;
            }
        }
    }
    const double full = FullDuration();
    if (position < 0.0) position = 0.0;
    // Snaps a sum of frame times such as 0.9999995 to a full length of 1.
    if (position >= full - Epsilon) position = full;

    std::int64_t fromLoop = 0, toLoop = 0;
    double fromLocal = 0.0, toLocal = 0.0;
    Locate(Position, fromLoop, fromLocal);
    Locate(position, toLoop, toLocal);
    Position = position;
    Render(fromLoop, fromLocal, toLoop, toLocal, callbacks);
    if (Killed || jump != _jumps) return;

    if (callbacks == Callbacks::All && OnUpdate) {
        Invoke(OnUpdate);
        if (Killed || jump != _jumps) return;
    }
    const bool done = !Infinite() && Position >= full;
    if (done && !Completed) {
        Completed = true;
        if (callbacks != Callbacks::None && OnComplete) Invoke(OnComplete);
    } else if (!done) {
        // Moving back from the end lets OnComplete run again.
        Completed = false;
    }
}

void TweenCore::ResetClock() {
    Started = false;
    Completed = false;
    Playing = true;
    Position = 0.0;
    DelayElapsed = 0.0;
}

void TweenCore::Invoke(CallbackSlot& slot) {
    if (!slot.Fn) return;
    const std::uint32_t writes = slot.Writes;
    // The running function lives in this local, so replacing or clearing the slot cannot destroy
    // it midway; unchanged Writes means it goes back.
    std::function<void()> callback = std::move(slot.Fn);
    slot.Fn = nullptr;
    callback();
    if (slot.Writes == writes) slot.Fn = std::move(callback);
}

} // namespace Engine
