/*
 * Checks requests to build a sequence and turns them into calls on its SequenceCore. Tweens go
 * through Add and callbacks through AddCallback, which translate a placement into a time on the
 * timeline; intervals go straight to the core. Each of these first asks Buildable for the core,
 * and a refused request leaves the sequence unchanged and still returns the handle, so a chain
 * carries on. The settings at the end forward to Tween.
 */
#include "platform/tweens/Sequence.h"

#include "platform/tweens/SequenceCore.h"
#include "platform/tweens/TweenManager.h"

#include <string>

namespace Engine {

namespace {
// Returns null when nothing may be added. A dead handle or a plain tween is passed over silently,
// while a sequence that can no longer be built also gives a warning. The cast relies on IsSequence
// being set only for a SequenceCore.
SequenceCore* Buildable(TweenCore* core) {
    if (core == nullptr || !core->IsSequence) return nullptr;
    auto* sequence = static_cast<SequenceCore*>(core);
    if (!sequence->CanBuild()) {
        TweenManager::Instance().Warn(
            "a sequence that has started or sits inside another one cannot be changed");
        return nullptr;
    }
    return sequence;
}
} // namespace

Sequence& Sequence::Add(Place place, float atSeconds, const Tween& tween) {
    SequenceCore* sequence = Buildable(Core());
    if (sequence == nullptr) return *this;
    TweenManager& manager = TweenManager::Instance();
    // The handle is resolved anew, since the tween may have died after the caller obtained it.
    TweenCore* child = manager.Resolve(tween._index, tween._generation);
    if (child == nullptr) {
        manager.Warn("a dead tween cannot be added to a sequence");
        return *this;
    }
    // One parent per tween means one sequence drives its clock. Cycles cannot form either: once B
    // sits inside A, Buildable refuses to add A to B because B has a parent.
    if (child == sequence || child->Parent != nullptr) {
        manager.Warn("a tween can sit in one sequence only, and a sequence not in itself");
        return *this;
    }
    // The loop count must be finite before Insert reads the full duration, because an endless
    // length would make the sequence's own duration endless and leave no end to append at.
    if (child->Infinite()) {
        manager.Warn("a tween that loops forever plays once inside a sequence");
        child->Loops = 1;
    }
    switch (place) {
    case Place::Append:
        // Insert adds the child's delay itself, so the plain duration is passed. With a duration
        // of 3 and a delay of 0.5, the child starts at 3.5.
        sequence->Insert(sequence->Duration, child);
        break;
    case Place::Join:
        sequence->Insert(sequence->LastInsertTime(), child);
        break;
    case Place::Prepend:
        sequence->Prepend(child);
        break;
    case Place::Insert:
        sequence->Insert(atSeconds, child);
        break;
    }
    return *this;
}

Sequence& Sequence::AddCallback(Place place, float atSeconds, std::function<void()> callback) {
    SequenceCore* sequence = Buildable(Core());
    if (sequence == nullptr) return *this;
    double at = 0.0;
    switch (place) {
    case Place::Append:
        at = sequence->Duration;
        break;
    case Place::Join:
        at = sequence->LastInsertTime();
        break;
    case Place::Prepend:
        at = 0.0;
        break;
    case Place::Insert:
        // A negative time is accepted here and raised to 0 when the core adds the item.
        at = atSeconds;
        break;
    }
    sequence->InsertCallback(at, std::move(callback));
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    return Add(Place::Append, 0.0f, tween);
}
Sequence& Sequence::Join(const Tween& tween) {
    return Add(Place::Join, 0.0f, tween);
}
Sequence& Sequence::Prepend(const Tween& tween) {
    return Add(Place::Prepend, 0.0f, tween);
}
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    return Add(Place::Insert, atSeconds, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* sequence = Buildable(Core())) sequence->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* sequence = Buildable(Core())) sequence->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return AddCallback(Place::Append, 0.0f, std::move(callback));
}
Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    return AddCallback(Place::Prepend, 0.0f, std::move(callback));
}
Sequence& Sequence::JoinCallback(std::function<void()> callback) {
    return AddCallback(Place::Join, 0.0f, std::move(callback));
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    return AddCallback(Place::Insert, atSeconds, std::move(callback));
}

// These versions hide the ones in Tween, which return Tween&, so that Append and the other
// building calls can still follow a setting in the same chain. A nested sequence is held to the
// same timing lock as any nested tween.
Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}
Sequence& Sequence::SetEase(Ease ease, float overshoot) {
    Tween::SetEase(ease, overshoot);
    return *this;
}
Sequence& Sequence::SetEase(Ease ease, float overshoot, float period) {
    Tween::SetEase(ease, overshoot, period);
    return *this;
}
Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}
Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}
Sequence& Sequence::SetUpdate(bool realTime) {
    Tween::SetUpdate(realTime);
    return *this;
}
Sequence& Sequence::SetTarget(Object* target) {
    Tween::SetTarget(target);
    return *this;
}
Sequence& Sequence::SetAutoKill(bool autoKill) {
    Tween::SetAutoKill(autoKill);
    return *this;
}
Sequence& Sequence::SetId(std::string id) {
    Tween::SetId(std::move(id));
    return *this;
}
Sequence& Sequence::OnStart(std::function<void()> callback) {
    Tween::OnStart(std::move(callback));
    return *this;
}
Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    Tween::OnUpdate(std::move(callback));
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}
Sequence& Sequence::OnKill(std::function<void()> callback) {
    Tween::OnKill(std::move(callback));
    return *this;
}

} // namespace Engine
