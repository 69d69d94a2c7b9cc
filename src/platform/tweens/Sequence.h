#pragma once

#include "platform/tweens/Tween.h"

#include <functional>

namespace Engine {

// A handle to a sequence: a timeline of tweens, intervals and callbacks that plays as one tween.
// Build it right after NewSequence, before its first update (additions to a sequence that has
// started, or that sits inside another sequence, are refused with a warning). A tween added to
// a sequence is no longer driven on its own; the sequence drives it, and its own delay is added
// to its place. A tween that loops forever plays once inside a sequence.
//
// Placement: Append at the current duration; Insert at t; Join at the start time of the last
// inserted tween (its place before its own delay); Prepend puts it at 0 and shifts everything
// by its length; AppendInterval makes later joins start at the old duration, then adds the
// interval; PrependInterval shifts everything and makes later joins start at 0. Callbacks take
// no room and do not move the join point: append at the duration, prepend at 0 (no shift), join
// at the last insert time, insert at t. The duration is the latest end.
//
// Callbacks fire when the timeline crosses them, going either way (a yoyo loop passes them again
// on its way back). A sequence's own ease is Linear unless set; each tween inside keeps its own.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);
    Sequence& JoinCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The settings of a tween, chaining as a Sequence.
    Sequence& SetEase(Ease ease);
    Sequence& SetEase(Ease ease, float overshoot);
    Sequence& SetEase(Ease ease, float overshoot, float period);
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetUpdate(bool realTime);
    Sequence& SetTarget(Object* target);
    Sequence& SetAutoKill(bool autoKill);
    Sequence& SetId(std::string id);
    Sequence& OnStart(std::function<void()> callback);
    Sequence& OnUpdate(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& OnKill(std::function<void()> callback);

private:
    friend class Tweens;
    explicit Sequence(const Tween& handle) : Tween(handle) {}

    enum class Place { Append, Join, Prepend, Insert };
    Sequence& Add(Place place, float atSeconds, const Tween& tween);
    Sequence& AddCallback(Place place, float atSeconds, std::function<void()> callback);
};

} // namespace Engine
