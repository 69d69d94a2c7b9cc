/*
 * Turns the target's screen centre into a world point through the main camera, then pins z to 0 so
 * the object stays on that plane.
 */
#include "tutorial/HandTrail.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Varnet::Tutorial {

void HandTrail::Follow() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!Target || camera == nullptr) return;
    const Engine::Vector2 screen = Target->screenRect().center();
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    transform()->SetPosition({world.x, world.y, 0.0f});
}

} // namespace Varnet::Tutorial
