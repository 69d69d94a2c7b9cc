#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tweens/RotateMode.h"
#include "platform/tweens/Sequence.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/TweenLogBehaviour.h"

#include <functional>
#include <string>

namespace Engine {

class Object;
class Transform;

// Making tweens. To is the general building block: any value reached through a getter and a
// setter (give it SetTarget so it ends with its object); the transform helpers set their
// target themselves. Every tween starts playing with the next tween update (step 6 of a frame).
// A null transform makes no tween and logs one warning; the handle is then empty.
class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration);

    // World position.
    static Tween Move(Transform* transform, Vector3 endValue, float duration);
    static Tween MoveX(Transform* transform, float endValue, float duration);
    static Tween MoveY(Transform* transform, float endValue, float duration);
    static Tween LocalMove(Transform* transform, Vector3 endValue, float duration);
    static Tween LocalMoveX(Transform* transform, float endValue, float duration);
    static Tween LocalMoveY(Transform* transform, float endValue, float duration);
    // Local scale; a float scales all three axes.
    static Tween Scale(Transform* transform, Vector3 endValue, float duration);
    static Tween Scale(Transform* transform, float endValue, float duration);
    // Z rotation in degrees, world or local.
    static Tween Rotate(Transform* transform, float endDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* transform, float endDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Punches of the local scale and the local position (see PunchTweener); they end exactly
    // where they started. A duration of 0 or less makes no tween.
    static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    // A call after `seconds`, as a tween (kill it to cancel the call).
    static Tween Delay(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);
    static Sequence NewSequence();

    // Kill the tweens that run on their own (not those inside a sequence) by target, by id, or all
    // of them; complete as in Tween::Kill. Each returns how many it killed.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int PlayingCount();

    // Room for this many tweens and sequences ahead of a level; more still fit.
    static void SetCapacity(int tweeners, int sequences);
    // Safe mode on: a tween whose target is destroyed ends quietly. That is what every tween here
    // does anyway (each one checks its target before touching it), so off changes nothing.
    static void SetSafeMode(bool on);
    static void SetLogBehaviour(TweenLogBehaviour behaviour);
};

} // namespace Engine
