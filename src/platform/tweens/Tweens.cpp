/*
 * Turns requests for tweens into cores, hands them to TweenManager and returns the handles. To
 * wraps the caller's getter and setter in a Tweener, the transform helpers supply their own
 * lambdas and go through Bind, and Delay uses a plain TweenCore for its clock and OnComplete
 * alone. A Tweener reads its start value when it first plays, not here, so the value may still
 * change before then. Kills, counts and settings go straight to the manager.
 */
#include "platform/tweens/Tweens.h"

#include "platform/core/Transform.h"
#include "platform/tweens/AngleTweener.h"
#include "platform/tweens/PunchTweener.h"
#include "platform/tweens/SequenceCore.h"
#include "platform/tweens/TweenManager.h"
#include "platform/tweens/Tweener.h"

#include <memory>

namespace Engine {

namespace {

// Sets no target, so the tween keeps calling its getter and setter even after an object they use
// is destroyed, unless it is given a target later.
template <typename T>
Tween Spawn(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    return TweenManager::Instance().Spawn(
        std::make_unique<Tweener<T>>(std::move(getter), std::move(setter), endValue, duration));
}

// The getter and setter hold the raw transform; the bound target is what keeps them safe.
Tween Bind(std::unique_ptr<TweenCore> core, Transform* transform) {
    // The target has to be in place before Spawn, which adds a core to the by-target index only if
    // HasTarget is already true; otherwise KillTarget would miss this tween.
    core->HasTarget = true;
    core->TargetBound = true;
    core->Target = transform;
    return TweenManager::Instance().Spawn(std::move(core));
}

template <typename T>
Tween SpawnOn(Transform* transform, std::function<T()> getter, std::function<void(T)> setter, T endValue,
              float duration) {
    return Bind(std::make_unique<Tweener<T>>(std::move(getter), std::move(setter), endValue, duration),
                transform);
}

// Callers test this before they build lambdas around the pointer, and return an empty handle when
// it is false.
bool Present(const Transform* transform, const char* what) {
    if (transform != nullptr) return true;
    TweenManager::Instance().Warn(std::string(what) + " got no transform: no tween made");
    return false;
}

} // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
    return Spawn<float>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                 float duration) {
    return Spawn<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                 float duration) {
    return Spawn<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                 float duration) {
    return Spawn<Color>(std::move(getter), std::move(setter), endValue, duration);
}

// Writes all three axes on each step, so a MoveX or MoveY running on the same transform competes
// with it, and the one advanced later in the frame wins.
Tween Tweens::Move(Transform* t, Vector3 endValue, float duration) {
    if (!Present(t, "Move")) return {};
    return SpawnOn<Vector3>(
        t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, endValue, duration);
}

Tween Tweens::MoveX(Transform* t, float endValue, float duration) {
    if (!Present(t, "MoveX")) return {};
    return SpawnOn<float>(
        t, [t] { return t->position().x; },
        [t](float x) {
            // Reads the position afresh on each step and changes x alone, so a MoveY running
            // alongside keeps its progress. A position captured once would put the old y back
            // every time.
            Vector3 p = t->position();
            p.x = x;
            t->SetPosition(p);
        },
        endValue, duration);
}

Tween Tweens::MoveY(Transform* t, float endValue, float duration) {
    if (!Present(t, "MoveY")) return {};
    return SpawnOn<float>(
        t, [t] { return t->position().y; },
        [t](float y) {
            // The counterpart of MoveX: x and z are written back as they are at this moment.
            Vector3 p = t->position();
            p.y = y;
            t->SetPosition(p);
        },
        endValue, duration);
}

Tween Tweens::LocalMove(Transform* t, Vector3 endValue, float duration) {
    if (!Present(t, "LocalMove")) return {};
    return SpawnOn<Vector3>(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, endValue,
        duration);
}

Tween Tweens::LocalMoveX(Transform* t, float endValue, float duration) {
    if (!Present(t, "LocalMoveX")) return {};
    return SpawnOn<float>(
        t, [t] { return t->localPosition().x; },
        [t](float x) {
            // Reads and writes must both use the local position; mixing in the world position
            // would shift y and z on each step.
            Vector3 p = t->localPosition();
            p.x = x;
            t->SetLocalPosition(p);
        },
        endValue, duration);
}

Tween Tweens::LocalMoveY(Transform* t, float endValue, float duration) {
    if (!Present(t, "LocalMoveY")) return {};
    return SpawnOn<float>(
        t, [t] { return t->localPosition().y; },
        [t](float y) {
            // Keeps the current local x and z, so this can run together with LocalMoveX.
            Vector3 p = t->localPosition();
            p.y = y;
            t->SetLocalPosition(p);
        },
        endValue, duration);
}

Tween Tweens::Scale(Transform* t, Vector3 endValue, float duration) {
    if (!Present(t, "Scale")) return {};
    return SpawnOn<Vector3>(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, endValue, duration);
}

// The number is an end value, not a factor: 2 on a scale of 3 ends at 2, on all axes, z included.
Tween Tweens::Scale(Transform* t, float endValue, float duration) {
    return Scale(t, Vector3(endValue, endValue, endValue), duration);
}

// A plain Tweener<float> would take 350 to 10 degrees by counting down through 180, so angles have
// their own tweener, which is given the mode.
Tween Tweens::Rotate(Transform* t, float endDegrees, float duration, RotateMode mode) {
    if (!Present(t, "Rotate")) return {};
    return Bind(std::make_unique<AngleTweener>([t] { return t->eulerZ(); }, [t](float z) { t->SetEulerZ(z); },
                                               endDegrees, duration, mode),
                t);
}

Tween Tweens::LocalRotate(Transform* t, float endDegrees, float duration, RotateMode mode) {
    if (!Present(t, "LocalRotate")) return {};
    return Bind(std::make_unique<AngleTweener>([t] { return t->localEulerZ(); },
                                               [t](float z) { t->SetLocalEulerZ(z); }, endDegrees, duration,
                                               mode),
                t);
}

Tween Tweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The transform is tested first, so a null one is warned about whatever the duration, while a
    // duration of 0 or less returns an empty handle without a warning.
    if (!Present(t, "PunchScale") || duration <= 0.0f) return {};
    return Bind(std::make_unique<PunchTweener>([t] { return t->localScale(); },
                                               [t](Vector3 v) { t->SetLocalScale(v); }, punch, duration,
                                               vibrato, elasticity),
                t);
}

Tween Tweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Present(t, "PunchPosition") || duration <= 0.0f) return {};
    return Bind(std::make_unique<PunchTweener>([t] { return t->localPosition(); },
                                               [t](Vector3 v) { t->SetLocalPosition(v); }, punch, duration,
                                               vibrato, elasticity),
                t);
}

// The wait is the tween's Duration, not its Delay setting, and the callback is its OnComplete.
// With 0 or negative seconds the length is 0, and the call comes with the next Update that has a
// time step above zero. A plain kill drops the call; a kill with complete set runs it early.
Tween Tweens::Delay(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = std::make_unique<TweenCore>(seconds);
    core->EaseType = Ease::Linear;
    // Makes Update use the unscaled frame time, so the call still comes while game time is
    // stopped.
    core->RealTime = ignoreTimeScale;
    // Takes the tween's only OnComplete slot: setting another completion callback on it replaces
    // this call.
    core->OnComplete.Set(std::move(callback));
    return TweenManager::Instance().Spawn(std::move(core));
}

// The sequence is spawned right away and begins with the next Update, so fill it before then;
// adding to one that already runs counts as misuse.
Sequence Tweens::NewSequence() {
    return Sequence(TweenManager::Instance().Spawn(std::make_unique<SequenceCore>()));
}

// Gives 0 for a null or already destroyed target.
int Tweens::Kill(const Object* target, bool complete) {
    return TweenManager::Instance().KillTarget(target, complete);
}

int Tweens::KillById(const std::string& id, bool complete) {
    return TweenManager::Instance().KillId(id, complete);
}

// Unlike TweenManager::Clear, this runs OnKill, and with complete set also OnComplete for tweens
// that do not loop forever.
int Tweens::KillAll(bool complete) {
    return TweenManager::Instance().KillAll(complete);
}

bool Tweens::IsTweening(const Object* target) {
    return TweenManager::Instance().IsTweening(target);
}

int Tweens::PlayingCount() {
    return TweenManager::Instance().PlayingCount();
}

void Tweens::SetCapacity(int tweeners, int sequences) {
    // Tweens and sequences share the same slots, so the two numbers are added: 200 and 50 make
    // room for 250 in total, not 250 more.
    TweenManager::Instance().Reserve(tweeners + sequences);
}

void Tweens::SetSafeMode(bool on) {
    TweenManager::Instance().SetSafeMode(on);
}

// ErrorsOnly also silences the warning that Present gives for a null transform.
void Tweens::SetLogBehaviour(TweenLogBehaviour behaviour) {
    TweenManager::Instance().SetLogBehaviour(behaviour);
}

} // namespace Engine
