#pragma once

#include "platform/math/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace Engine {

// A rectangular mask: the world box of its sprite at its object's transform. It draws nothing
// itself; sprites set to VisibleInsideMask are clipped to it (see SpriteMaskInteraction). Without
// a sprite it masks nothing.
class SpriteMask : public Renderer {
public:
    SpriteMask() { SetDrawRole(DrawRole::Mask); }

    const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }

    // The world axis-aligned box the mask covers; empty (zero size) without a sprite.
    Rect bounds() const;

    std::string TypeName() const override { return "SpriteMask"; }

private:
    std::shared_ptr<const Sprite> _sprite;
};

} // namespace Engine
