/*
 * Derives world sizes by doubling the coordinates of the main camera's top-right corner, looked up
 * again on each call.
 */
#include "utils/ScreenSize.h"

#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

namespace Varnet::Utils {

namespace {

Engine::Vector3 TopRight(const Engine::Camera& camera) {
    return camera.ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
}

} // namespace

float ScreenSize::GetScreenToWorldHeight() {
    const Engine::Camera* camera = Engine::Camera::main();
    // A corner at y = 5 gives a height of 10.
    return camera != nullptr ? 2.0f * TopRight(*camera).y : 0.0f;
}

float ScreenSize::GetScreenToWorldWidth() {
    const Engine::Camera* camera = Engine::Camera::main();
    return camera != nullptr ? 2.0f * TopRight(*camera).x : 0.0f;
}

} // namespace Varnet::Utils
