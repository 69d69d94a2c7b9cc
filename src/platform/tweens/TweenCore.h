#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/LoopType.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

class SequenceCore;

// One tween as the TweenManager keeps it: its settings, its clock and its callbacks. The manager
// owns every core and frees it only between its own calls, so a core never disappears under a
// callback; game code holds Tween handles instead. A plain TweenCore only measures time (delayed
// calls); subclasses say what a point of the timeline looks like. Time is kept in double so that
// a long run of 1/60 s frames lands on the end exactly.
class TweenCore {
public:
    // Which callbacks a jump runs: all (normal play), only this tween's completion (Complete,
    // Kill(true)), or none (the tweens inside a sequence that is being completed, rewinds).
    enum class Callbacks { All, CompleteOnly, None };

    // Clock values closer than this count as equal, so sums of frame times reach the end.
    static constexpr double Epsilon = 1e-6;

    explicit TweenCore(double duration, bool isSequence = false);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    Ease EaseType = Ease::OutQuad;
    float Overshoot = Ease::DefaultOvershoot;
    float Period = 0.0f;
    double Delay = 0.0;
    double Duration = 0.0; // one loop
    int Loops = 1;         // negative: forever
    LoopType Loop = LoopType::Restart;
    bool RealTime = false;
    bool AutoKill = true;
    bool Relative = false;
    bool HasTarget = false;
    // The getter and setter of a helper-made tween reach into its target, so the target stays.
    bool TargetBound = false;
    Ref<Object> Target;
    std::string Id;
    // A callback that may replace or clear itself while it runs.
    struct CallbackSlot {
        std::function<void()> Fn;
        std::uint32_t Writes = 0;
        void Set(std::function<void()> fn) {
            Fn = std::move(fn);
            ++Writes;
        }
        explicit operator bool() const { return static_cast<bool>(Fn); }
    };
    CallbackSlot OnStart;
    CallbackSlot OnUpdate;
    CallbackSlot OnComplete;
    CallbackSlot OnKill;

    // State.
    const bool IsSequence;
    bool Killed = false;
    bool Playing = true;
    bool Started = false;
    bool Completed = false;
    double DelayElapsed = 0.0;
    double Position = 0.0; // time played after the delay, loops included
    SequenceCore* Parent = nullptr;
    std::uint32_t Slot = 0;
    std::uint64_t Serial = 0; // creation order, given by the manager

    bool Infinite() const { return Loops < 0; }
    // Infinity for a tween that loops forever.
    double FullDuration() const;
    bool TargetLost() const { return HasTarget && !Target; }
    std::int64_t CompletedLoops() const;

    // Moves the clock to `position` (clamped to the tween's length), captures the start values
    // first if this is the first time, and shows the new point. A target found destroyed ends
    // the tween quietly instead.
    void Goto(double position, Callbacks callbacks);
    // Forgets any play so far (a tween taken over by a sequence starts afresh there).
    void ResetClock();

    static void Invoke(CallbackSlot& slot);

protected:
    // Eased progress at point `local` of loop `loop`; odd loops of a yoyo play backwards.
    float Progress(std::int64_t loop, double local) const;
    void Locate(double position, std::int64_t& loop, double& local) const;

    // Captures the start values: once, on the first update after the delay.
    virtual void Startup() {}
    // Shows point `toLocal` of loop `toLoop`; a sequence also needs where it came from.
    virtual void Render(std::int64_t /*fromLoop*/, double /*fromLocal*/, std::int64_t /*toLoop*/,
                        double /*toLocal*/, Callbacks /*callbacks*/) {}

    // Counts jumps: a callback that moved this tween elsewhere (Complete from inside its own
    // callback) makes the jump that ran the callback stop where it is.
    std::uint64_t _jumps = 0;
};

} // namespace Engine
