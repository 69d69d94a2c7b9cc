/*
 * Maps points between world units, screen pixels and a 0-to-1 viewport, and keeps the list of
 * enabled cameras from which main() picks. The camera's position falls at the screen centre, and
 * one scale serves both axes. The viewport conversions go through the pixel ones.
 */
#include "platform/render/Camera.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {
// Live cameras in the order they were enabled. A handful at most, so a vector is plenty.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::SetOrthographicSize(float halfHeight) {
    // The negated comparison also rejects NaN. A refused value leaves the old size in place, which
    // keeps zero out of the division in PixelsPerUnit.
    if (!(halfHeight > 0.0f) || !std::isfinite(halfHeight)) {
        Debug::LogError("Camera: orthographic size must be positive, not " + std::to_string(halfHeight));
        return;
    }
    _orthographicSize = halfHeight;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
float Camera::PixelsPerUnit() const {
    // The view is two half-heights tall: 1000 pixels at size 5 give 100 pixels per unit.
    return static_cast<float>(Screen::height()) / (2.0f * _orthographicSize);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform()->position();
    float ppu = PixelsPerUnit();
    // At 100 pixels per unit on a 600-pixel-wide screen, a point 2 units right of the eye lands at
    // 200 + 300 = 500.
    return {(world.x - eye.x) * ppu + 0.5f * static_cast<float>(Screen::width()),
            (world.y - eye.y) * ppu + 0.5f * static_cast<float>(Screen::height()), world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = transform()->position();
    float ppu = PixelsPerUnit();
    // The input z is an offset from the eye, so z = 0 yields a point at the camera's own depth.
    return {(screen.x - 0.5f * static_cast<float>(Screen::width())) / ppu + eye.x,
            (screen.y - 0.5f * static_cast<float>(Screen::height())) / ppu + eye.y, eye.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint({viewport.x * static_cast<float>(Screen::width()),
                               viewport.y * static_cast<float>(Screen::height()), viewport.z});
}

Camera* Camera::main() {
    const auto& cameras = LiveCameras();
    // The tagged camera enabled earliest wins; without one, the earliest enabled camera of any tag
    // stands in.
    for (Camera* c : cameras)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    // The list holds plain pointers, so OnDisable must run before the camera is destroyed.
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& cameras = LiveCameras();
    // Removal keeps the others in order, which main() relies on.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

} // namespace Engine
