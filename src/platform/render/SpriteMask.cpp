/*
 * Computes a mask's world box on each call from the object's current transform, storing nothing.
 */
#include "platform/render/SpriteMask.h"

#include "platform/core/Transform.h"
#include "platform/math/BoundsMath.h"

namespace Engine {

Rect SpriteMask::bounds() const {
    if (!_sprite) return {};
    return BoundsMath::Transformed(transform()->LocalToWorld(), _sprite->bounds());
}

} // namespace Engine
