/*
 * Places the sprite's own bounds in world space; without a sprite the Rect is value-initialised.
 */
#include "platform/SpriteMask.h"

#include "platform/BoundsMath.h"
#include "platform/Transform.h"

namespace Engine {

Rect SpriteMask::bounds() const {
    if (!_sprite) return {};
    return BoundsMath::Transformed(transform()->LocalToWorld(), _sprite->bounds());
}

} // namespace Engine
