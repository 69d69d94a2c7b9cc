#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Testing {

// The coverage of chosen children of a piece template, sampled on a grid in the piece's own
// space (one unit is a cell, y up), exactly as each child's turn, scale and flip place it.
class PieceRaster {
public:
    static constexpr int PerUnit = 256;
    static constexpr float Reach = 0.8f; // the grid spans [-Reach, Reach] on both axes
    static constexpr int Size = static_cast<int>(2 * Reach * PerUnit);

    // Centre of grid sample i along an axis, in units.
    static float At(int i) { return -Reach + (static_cast<float>(i) + 0.5f) / PerUnit; }

    // Children whose name passes `keep`; their alphas combine as layers do.
    template <class Keep> static PieceRaster Of(const Engine::GameObject& piece, Keep keep) {
        PieceRaster r;
        for (Engine::Transform* child : piece.transform()->Children()) {
            const Engine::GameObject* go = child->gameObject();
            auto* renderer = go->GetComponent<Engine::SpriteRenderer>();
            if (!renderer || !renderer->sprite() || !keep(go->name())) continue;
            r.Add(*renderer);
        }
        return r;
    }

    float Alpha(int ix, int iy) const { return _alpha[static_cast<std::size_t>(iy * Size + ix)]; }
    // Alpha at a point in units, 0 off the grid.
    float AlphaAt(float x, float y) const {
        const int ix = static_cast<int>(std::floor((x + Reach) * PerUnit));
        const int iy = static_cast<int>(std::floor((y + Reach) * PerUnit));
        if (ix < 0 || iy < 0 || ix >= Size || iy >= Size) return 0.0f;
        return Alpha(ix, iy);
    }

private:
    std::vector<float> _alpha = std::vector<float>(static_cast<std::size_t>(Size * Size), 0.0f);

    void Add(const Engine::SpriteRenderer& renderer) {
        const Engine::Sprite& sprite = *renderer.sprite();
        const Engine::Texture* texture = sprite.texture().get();
        if (!texture) return;
        const Engine::Transform* t = renderer.gameObject()->transform();
        const float angle = t->localEulerZ() * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(angle), s = std::sin(angle);
        const Engine::Vector3 scale = t->localScale();
        const Engine::Vector3 offset = t->localPosition();
        const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        const float ppu = sprite.pixelsPerUnit();
        for (int iy = 0; iy < Size; ++iy)
            for (int ix = 0; ix < Size; ++ix) {
                // Undo the child's placement: translate, turn back, unscale, unflip.
                const float px = At(ix) - offset.x, py = At(iy) - offset.y;
                float lx = (c * px + s * py) / scale.x;
                float ly = (-s * px + c * py) / scale.y;
                if (renderer.flipX()) lx = -lx;
                if (renderer.flipY()) ly = -ly;
                const float u = lx * ppu + sprite.pivot().x * w;
                const float fromBottom = ly * ppu + sprite.pivot().y * h;
                const int col = static_cast<int>(std::floor(u));
                const int row = static_cast<int>(std::floor(h - fromBottom));
                if (col < 0 || row < 0 || col >= texture->width() || row >= texture->height()) continue;
                const float a =
                    texture->pixels()[static_cast<std::size_t>((row * texture->width() + col) * 4 + 3)] /
                    255.0f;
                float& dst = _alpha[static_cast<std::size_t>(iy * Size + ix)];
                dst = dst + a * (1.0f - dst);
            }
    }
};

} // namespace Testing
