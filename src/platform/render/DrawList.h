#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <memory>
#include <vector>

namespace Engine {

class Texture;

// One textured (or flat) quad in screen pixels, origin bottom-left. Corners go bottom-left,
// bottom-right, top-right, top-left; uv likewise, in [0, 1] with v = 0 at the texture's top row.
struct DrawQuad {
    std::shared_ptr<const Texture> texture; // null: a flat quad of `color`
    Vector2 corners[4];
    Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Color color = Color::White(); // tint, alpha included
    bool clipped = false;         // when true only the part inside `clip` (screen pixels) is drawn
    Rect clip;
    // What drew it, for tests and the scene dump: the object's name and the sprite's name.
    const char* source = nullptr;
};

// What a frame draws, in order: the world's sprites by draw order, then the UI canvas. Components
// fill it; the SDL backends rasterise it and the null backend only keeps it, so tests can assert
// what would have been drawn.
class DrawList {
public:
    Color clearColor = Color(0.0f, 0.0f, 0.0f, 1.0f);

    void Clear() { _quads.clear(); }
    DrawQuad& Add() { return _quads.emplace_back(); }
    void Add(DrawQuad quad) { _quads.push_back(std::move(quad)); }
    const std::vector<DrawQuad>& Quads() const { return _quads; }
    std::size_t Size() const { return _quads.size(); }

private:
    std::vector<DrawQuad> _quads;
};

} // namespace Engine
