#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>

namespace Engine {

enum class SpriteDrawMode {
    Simple, // the sprite at its own size (rect / pixelsPerUnit)
    Sliced, // nine-slice at `size`: borders keep their world size, the middle stretches
};

enum class SpriteMaskInteraction {
    None,
    // Shown only inside a SpriteMask: clipped to the screen rectangle of the first live mask in
    // scene order whose world bounds overlap this sprite's, and not drawn when none does.
    VisibleInsideMask,
};

// Draws a sprite at its object's transform (position, z rotation, scale), tinted by `color`
// (alpha included). Without a sprite it draws nothing. Draw order: sortingOrder, then hierarchy
// order (see RenderPipeline).
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() { SetDrawRole(DrawRole::Sprite); }

    const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
    // In Simple mode the size follows the new sprite; in Sliced mode it is kept.
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }

    SpriteDrawMode drawMode() const { return _drawMode; }
    // Switching to Sliced with no size set yet starts from the sprite's own size.
    void SetDrawMode(SpriteDrawMode mode);
    // World units. Only Sliced draws at this size; Simple always shows the sprite's own size.
    Vector2 size() const { return _size; }
    void SetSize(Vector2 s) { _size = {s.x > 0.0f ? s.x : 0.0f, s.y > 0.0f ? s.y : 0.0f}; }

    SpriteMaskInteraction maskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction m) { _maskInteraction = m; }

    // Mirrors the drawing around the object's origin without touching the transform.
    bool flipX() const { return _flipX; }
    void SetFlipX(bool on) { _flipX = on; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool on) { _flipY = on; }

    // The drawn rectangle in the object's local space (the pivot at the origin); empty without a sprite.
    Rect localBounds() const;
    // The world axis-aligned box around what is drawn (rotation and scale included).
    Rect bounds() const;

    std::string TypeName() const override { return "SpriteRenderer"; }

private:
    friend class RenderPipeline;

    std::shared_ptr<const Sprite> _sprite;
    Color _color = Color::White();
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size{};
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
    bool _flipX = false;
    bool _flipY = false;
    // The object's name as the pipeline last interned it for DrawQuad::source.
    const std::string* _sourceName = nullptr;
};

} // namespace Engine
