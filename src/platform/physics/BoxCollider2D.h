#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace Engine {

// An axis-aligned box in the object's local space (size and offset), turned with the object.
// Point probes hit it when the point lies inside, edges included.
class BoxCollider2D : public Component {
public:
    BoxCollider2D() { AddRole(ProbeRole); }

    Vector2 size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    bool OverlapPoint(Vector2 world) const;

private:
    Vector2 _size{1.0f, 1.0f};
    Vector2 _offset{};
};

} // namespace Engine
