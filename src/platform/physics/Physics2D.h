#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"

namespace Engine {

class Transform;

// The result of a probe: empty (false) when nothing was hit.
struct RaycastHit2D {
    Ref<BoxCollider2D> collider;
    Ref<Transform> transform;
    Vector2 point;
    float distance = 0.0f;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

// 2D probes against the colliders of the active scene.
class Physics2D {
public:
    // A cast from `origin` along `direction` up to `distance`. The game only casts with a zero
    // direction: a point probe at `origin`. Among overlapping colliders the one drawn on top wins:
    // the highest draw order among the renderers of the collider's object and its children, and on
    // equal orders the one later in hierarchy order (drawn later). Only enabled colliders on active
    // objects whose layer is in `mask` count.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 100.0f,
                                LayerMask mask = LayerMask::Everything());
    static RaycastHit2D OverlapPoint(Vector2 point, LayerMask mask = LayerMask::Everything());
};

} // namespace Engine
