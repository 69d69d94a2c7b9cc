#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

namespace Varnet::Effects {

// Stretches the sprite on its object over exactly the camera's view. Done when it starts and
// again whenever the screen or the camera's size changes (a resized window, a rotated phone).
class Background : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> Sprite; // the one on this object when not set

    void ResizeSpriteToScreen();

    void Awake() override;
    void Start() override { ResizeSpriteToScreen(); }
    void LateUpdate() override;
    std::string TypeName() const override { return "Background"; }

private:
    int _Width = 0, _Height = 0;
    float _Ortho = 0.0f;
};

} // namespace Varnet::Effects
