#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <memory>
#include <string>

namespace Engine {

class Texture;

// Nine-slice borders of a sprite in texture pixels, measured inwards from each edge of its rect.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    constexpr bool IsZero() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A piece of a texture as the world draws it: the rect (texture pixels, origin at the texture's
// bottom-left, y up), the pivot (a fraction of the rect, (0.5, 0.5) is its centre), how many
// texture pixels make one world unit, and the nine-slice borders. Immutable once made and shared
// by every renderer that shows it; the texture lives as long as some sprite or draw list holds it.
//
// Loaded by resource path through Resources::Load<Sprite>("Sprites/Square Piece"): the file is
// "<root>/Sprites/Square Piece.png", with optional settings beside it in
// "<root>/Sprites/Square Piece.sprite.json": {"pivot": [x, y], "pixelsPerUnit": n,
// "border": [left, bottom, right, top]}. Missing keys keep their defaults; a sidecar that cannot
// be understood is reported in one line and ignored (the sprite loads with the defaults).
class Sprite {
public:
    static constexpr float DefaultPixelsPerUnit = 100.0f;

    // A sprite over `rect` of `texture`. A null texture makes a flat sprite (drawn in the
    // renderer's colour), handy for plain shapes. A non-positive pixelsPerUnit falls back to the
    // default; borders are clamped to the rect.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, Rect rect,
                                                Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = DefaultPixelsPerUnit,
                                                SpriteBorder border = {}, std::string name = {});
    // The whole texture, named after it.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture,
                                                Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = DefaultPixelsPerUnit);

    // Reads "<file>.png" (full path, with its extension) and the sidecar beside it.
    static std::shared_ptr<const Sprite> LoadFile(const std::string& pngPath, std::string& error);
    // Makes Resources::Load<Sprite> read PNG sprites. Call once at start-up (and again after
    // Resources::ResetForTesting).
    static void RegisterLoader();

    const std::shared_ptr<const Texture>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    Vector2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    const SpriteBorder& border() const { return _border; }
    const std::string& name() const { return _name; }

    // World size: rect size / pixelsPerUnit.
    Vector2 size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    // Local bounds in world units around the pivot (the pivot at the origin).
    Rect bounds() const;

    Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
           SpriteBorder border, std::string name);

private:
    std::shared_ptr<const Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    SpriteBorder _border;
    std::string _name;
};

} // namespace Engine
