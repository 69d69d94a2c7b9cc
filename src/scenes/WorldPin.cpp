/*
 * Converts a slot's screen rectangle into a world position and scale through the camera. Pin
 * stores the inputs, and Pin, OnEnable and LateUpdate all go through Place.
 */
#include "scenes/WorldPin.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Varnet::Scenes {

void WorldPin::Pin(Engine::RectTransform* slot, Engine::Camera* camera, float designHeight) {
    _slot = slot;
    _camera = camera;
    // Place divides by this, so zero or a negative height becomes 1.
    _designHeight = designHeight > 0.0f ? designHeight : 1.0f;
    Place();
}

void WorldPin::OnEnable() {
    Place();
}

void WorldPin::LateUpdate() {
    Place();
}

void WorldPin::Place() {
    Engine::RectTransform* slot = _slot.Get();
    Engine::Camera* camera = _camera.Get();
    // Before Pin both references are empty and the object stays put.
    if (slot == nullptr || camera == nullptr || camera->PixelsPerUnit() <= 0.0f) return;
    Engine::Rect screen = slot->screenRect();
    Engine::Vector2 centre = screen.center();
    Engine::Vector3 world = camera->ScreenToWorldPoint({centre.x, centre.y, 0.0f});
    // A slot 480 pixels high at 120 pixels per unit spans 4 world units; with a design height of 4
    // the scale is 1, with 8 it is 0.5.
    float scale = screen.height / camera->PixelsPerUnit() / _designHeight;
    transform()->SetPosition({world.x, world.y, 0.0f});
    transform()->SetLocalScale({scale, scale, 1.0f});
}

} // namespace Varnet::Scenes
