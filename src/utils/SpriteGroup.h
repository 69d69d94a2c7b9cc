#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/render/SpriteRenderer.h"

#include <string>
#include <vector>

namespace Varnet::Utils {

// Fades every sprite under its object together, each relative to the opacity it had when it was
// collected: fading to 0.5 halves each sprite's own alpha, fading to 1 restores the collected look.
// Sprites are collected when the component is created; call Initialize again after the tree's
// sprites have changed.
class SpriteGroup : public Engine::Component {
public:
    // Every sprite of the tree in collection order (this object first, then children depth-first).
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& Pack() const { return _Pack; }
    // The colour of Pack()[i] when it was collected.
    std::vector<Engine::Color> DefaultColor;

    void Awake() override { Initialize(); }

    // Starts both lists afresh and collects the tree again.
    void Initialize();
    // Appends root's sprite (with its colour now) and then those of its children, in child
    // order, depth first.
    void UpdatePack(Engine::Transform* root);

    // Alpha of sprite i to DefaultColor[i].a * endValue over Duration seconds (default easing), or
    // straight to endValue itself when instant. Colour channels are left alone; sprites destroyed
    // since collection are skipped.
    void DOFade(float endValue, float Duration, bool instant);

    std::string TypeName() const override { return "SpriteGroup"; }

private:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _Pack;
};

} // namespace Varnet::Utils
