#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Varnet::Scenes {

// Holds a group of world sprites over a UI rectangle: its object sits at the world point under
// the rectangle's centre, scaled so `designHeight` world units fill the rectangle's height. The
// canvas and the camera scale differently once the screen is not 9:16 (and a window can be
// resized), so world art laid out beside UI cards would otherwise drift out of them. Content is
// designed at the reference screen, where the scale comes out as 1.
class WorldPin : public Engine::Component {
public:
    void Pin(Engine::RectTransform* slot, Engine::Camera* camera, float designHeight);

    void OnEnable() override;
    void LateUpdate() override;
    // Moves and scales the object now.
    void Place();

    std::string TypeName() const override { return "WorldPin"; }

private:
    Engine::Ref<Engine::RectTransform> _slot;
    Engine::Ref<Engine::Camera> _camera;
    float _designHeight = 1.0f;
};

} // namespace Varnet::Scenes
