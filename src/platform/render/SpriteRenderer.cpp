/*
 * Keeps a renderer's size in step with its sprite and draw mode, and derives its local and world
 * boxes from them.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/math/BoundsMath.h"

namespace Engine {

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    _sprite = std::move(sprite);
    // Clearing the sprite leaves the last size in place.
    if (_drawMode == SpriteDrawMode::Simple && _sprite) _size = _sprite->size();
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    // Exactly (0, 0) counts as unset; a size with one zero side is kept.
    if (mode == SpriteDrawMode::Sliced && _size == Vector2{} && _sprite) _size = _sprite->size();
    _drawMode = mode;
}

Rect SpriteRenderer::localBounds() const {
    if (!_sprite) return {};
    Rect r = _sprite->bounds();
    if (_drawMode == SpriteDrawMode::Sliced) {
        Vector2 p = _sprite->pivot();
        r = {-p.x * _size.x, -p.y * _size.y, _size.x, _size.y};
    }
    // Negating swaps the ends, so x from -1 to 3 becomes -3 to 1.
    if (_flipX) r = Rect::MinMax(-r.xMax(), r.yMin(), -r.xMin(), r.yMax());
    if (_flipY) r = Rect::MinMax(r.xMin(), -r.yMax(), r.xMax(), -r.yMin());
    return r;
}

Rect SpriteRenderer::bounds() const {
    if (!_sprite) return {};
    return BoundsMath::Transformed(transform()->LocalToWorld(), localBounds());
}

} // namespace Engine
