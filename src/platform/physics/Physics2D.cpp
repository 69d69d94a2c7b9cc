#include "platform/physics/Physics2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

#include <climits>
#include <cmath>

namespace Engine {

namespace {
int TopDrawOrder(const GameObject* go) {
    int best = INT_MIN;
    for (Renderer* r : go->GetComponentsInChildren<Renderer>(false))
        if (r->enabled() && r->sortingOrder() > best) best = r->sortingOrder();
    return best;
}
} // namespace

RaycastHit2D Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
    RaycastHit2D best;
    Scene* scene = Scene::Active();
    if (scene == nullptr) return best;
    int bestOrder = INT_MIN;
    // The scene keeps its colliders in scene order, which is hierarchy order, so a later hit with
    // an equal draw order is drawn later.
    for (const Ref<Component>& ref : scene->KeptComponents()) {
        Component* kept = ref.Get();
        if (kept == nullptr || !kept->HasRole(Component::ProbeRole) || !kept->enabled()) continue;
        auto* c = static_cast<BoxCollider2D*>(kept);
        GameObject* go = c->gameObject();
        if (!mask.Contains(go->layer()) || !go->activeInHierarchy() || !c->OverlapPoint(point)) continue;
        int order = TopDrawOrder(go);
        if (!best || order >= bestOrder) {
            best.collider = c;
            best.transform = go->transform();
            best.point = point;
            bestOrder = order;
        }
    }
    return best;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    if (direction.SqrMagnitude() == 0.0f || distance <= 0.0f) return OverlapPoint(origin, mask);
    // A real cast: march along the ray and return the first point that hits. The game does not
    // use it; it exists so the call does what its name says.
    float len = direction.Magnitude();
    Vector2 step = direction / len;
    constexpr float Resolution = 0.01f;
    for (float t = 0.0f; t <= distance; t += Resolution) {
        RaycastHit2D hit = OverlapPoint(origin + step * t, mask);
        if (hit) {
            hit.distance = t;
            return hit;
        }
    }
    return {};
}

} // namespace Engine
