/*
 * Carries out calls on a tween handle by looking up the TweenCore behind it and reading or
 * changing that core's fields. Core does the lookup on every call, and a handle whose tween is
 * gone resolves to null, which the setters ignore and the queries answer with an empty value.
 * Killing, completing and changing the target go through the TweenManager. Settings that decide
 * when a tween runs also pass TimingLocked, because a sequence copies delay and length into its
 * timeline when the tween is added.
 */
#include "platform/tweens/Tween.h"

#include "platform/core/Object.h"
#include "platform/tweens/TweenCore.h"
#include "platform/tweens/TweenManager.h"

namespace Engine {

namespace {
// Changing when a nested tween runs would leave its place on the sequence's timeline stale.
bool TimingLocked(const TweenCore* core, const char* setting) {
    if (core->Parent == nullptr) return false;
    TweenManager::Instance().Warn(std::string(setting) + " on a tween inside a sequence is ignored");
    return true;
}
} // namespace

// The result is not stored in the handle: the tween can die between two calls, and the generation
// tells it apart from a later one at the same index.
TweenCore* Tween::Core() const {
    return TweenManager::Instance().Resolve(_index, _generation);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Core()) c->EaseType = ease;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenCore* c = Core()) {
        c->EaseType = ease;
        c->Overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (TweenCore* c = Core()) {
        c->EaseType = ease;
        c->Overshoot = overshoot;
        c->Period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenCore* c = Core();
    // A delay already waited out cannot be waited again.
    if (c != nullptr && !c->Started && !TimingLocked(c, "SetDelay"))
        c->Delay = seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenCore* c = Core();
    if (c != nullptr && !TimingLocked(c, "SetLoops")) {
        // Every negative count is stored as -1.
        c->Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->Loop = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    TweenCore* c = Core();
    // The parent sequence moves a nested tween's clock, so its own choice of time would have no
    // use.
    if (c != nullptr && !TimingLocked(c, "SetUpdate")) c->RealTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    TweenCore* c = Core();
    if (c == nullptr) return *this;
    // A bound tween keeps the object it was made for, because another target would tie its
    // lifetime to something it does not drive.
    if (c->TargetBound) {
        TweenManager::Instance().Warn("SetTarget on a transform tween is ignored: it keeps its transform");
        return *this;
    }
    TweenManager::Instance().Retarget(c, target);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* c = Core()) c->Relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Core()) c->AutoKill = autoKill;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenCore* c = Core()) c->Id = std::move(id);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->OnStart.Set(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->OnUpdate.Set(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->OnComplete.Set(std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->OnKill.Set(std::move(callback));
    return *this;
}

void Tween::Kill(bool complete) {
    TweenManager::Instance().Kill(Core(), complete);
}

void Tween::Complete() {
    TweenManager::Instance().Complete(Core());
}

void Tween::Pause() {
    // Only the flag changes; position and values stay, so Play carries on from the same point.
    if (TweenCore* c = Core()) c->Playing = false;
}

void Tween::Play() {
    if (TweenCore* c = Core()) c->Playing = true;
}

bool Tween::IsActive() const {
    return Core() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenCore* c = Core();
    // The delay is not considered, so a tween still waiting to start counts as playing.
    return c != nullptr && c->Playing && !c->Completed;
}

bool Tween::IsComplete() const {
    const TweenCore* c = Core();
    // True only while the tween is alive. Once auto-kill has removed a finished tween this reads
    // false, just as for a handle that never had one.
    return c != nullptr && c->Completed;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenCore* c = Core();
    if (c == nullptr) return 0.0f;
    // With no length there are no loops to subtract, so the position is returned as it is.
    if (includeLoops || c->Duration <= 0.0) return static_cast<float>(c->Position);
    // A finished tween reads as a full last loop and not as 0. With a duration of 2 and 3 loops,
    // position 5 gives 5 - 2 × 2 = 1, and position 6 gives 2. The value is not mirrored on yoyo
    // loops.
    if (!c->Infinite() && c->Position >= c->FullDuration()) return static_cast<float>(c->Duration);
    return static_cast<float>(c->Position - static_cast<double>(c->CompletedLoops()) * c->Duration);
}

float Tween::Duration(bool includeLoops) const {
    const TweenCore* c = Core();
    if (c == nullptr) return 0.0f;
    return static_cast<float>(includeLoops ? c->FullDuration() : c->Duration);
}

float Tween::Delay() const {
    const TweenCore* c = Core();
    return c != nullptr ? static_cast<float>(c->Delay) : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenCore* c = Core();
    return c != nullptr ? static_cast<int>(c->CompletedLoops()) : 0;
}

std::string Tween::Id() const {
    const TweenCore* c = Core();
    return c != nullptr ? c->Id : std::string();
}

Object* Tween::Target() const {
    const TweenCore* c = Core();
    // Null can mean a dead tween, one without a target or one whose target has been destroyed.
    return c != nullptr ? c->Target.Get() : nullptr;
}

} // namespace Engine
