#pragma once

#include "platform/tweens/Ease.h"
#include "platform/tweens/LoopType.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

class Object;
class TweenCore;

// A handle to a tween. The TweenManager owns the tween; the handle may outlive it, and every call
// on a dead (or default) handle does nothing and reads as empty. Settings chain and are meant to
// be given right after creation, before the tween's first update (SetRelative and the timing
// settings of a tween inside a sequence have no effect later).
//
// Defaults: ease OutQuad with overshoot 1.70158 and period 0, no delay, one loop, game time,
// auto-kill on completion.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Overshoot is Back's overshoot, Elastic's amplitude and Flash's number of flashes.
    Tween& SetEase(Ease ease, float overshoot);
    Tween& SetEase(Ease ease, float overshoot, float period);
    Tween& SetDelay(float seconds);
    // loops < 0 loops forever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time ignores the time scale (it advances by the unscaled frame time).
    Tween& SetUpdate(bool realTime);
    // Held weakly: once the target is destroyed the tween ends quietly (no callback at all).
    // The transform helpers set their target themselves and keep it.
    Tween& SetTarget(Object* target);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(std::string id);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // false: values stay where they are and OnComplete does not run. true: jump to the end first
    // (OnComplete runs; callbacks inside a sequence do not), unless the tween loops forever.
    // OnKill runs either way. Inside a sequence, the tween is dropped from it.
    void Kill(bool complete = false);
    // Jump to the end running OnComplete; auto-kill then applies. Nothing for endless loops.
    void Complete();
    // Complete, Pause and Play act on tweens that run on their own; inside a sequence the
    // sequence decides.
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played after the delay, and the length; with loops: all of them (infinity for an
    // endless tween), without: the current loop only.
    float Elapsed(bool includeLoops = true) const;
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;
    std::string Id() const;
    Object* Target() const;

    bool operator==(const Tween&) const = default;

protected:
    Tween(std::uint32_t index, std::uint32_t generation) : _index(index), _generation(generation) {}
    TweenCore* Core() const;

private:
    friend class TweenManager;
    friend class Sequence;

    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

} // namespace Engine
