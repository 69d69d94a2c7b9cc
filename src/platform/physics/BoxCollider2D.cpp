#include "platform/physics/BoxCollider2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace Engine {

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    // Scaled flat it covers no area; the inverse below would otherwise stand in the identity and
    // spread the collider's local size over the world around the origin.
    const Transform::Affine m = transform()->LocalToWorld();
    if (m.a * m.d - m.b * m.c == 0.0f) return false;
    Vector3 local = transform()->InverseTransformPoint(Vector3(world.x, world.y, transform()->position().z));
    // Tolerate rounding from the inverse matrix so a probe exactly on an edge still hits.
    constexpr float Slack = 1e-5f;
    float hx = std::fabs(_size.x) * 0.5f + Slack, hy = std::fabs(_size.y) * 0.5f + Slack;
    return std::fabs(local.x - _offset.x) <= hx && std::fabs(local.y - _offset.y) <= hy;
}

} // namespace Engine
