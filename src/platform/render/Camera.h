#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace Engine {

// An orthographic camera looking down the z axis from its object's position. It shows
// 2 × orthographicSize world units of height and as much width as the screen's aspect gives;
// the rotation and scale of its object are not used. Screen points are in pixels with the origin
// at the bottom-left (as Input's positions); viewport points are fractions of the screen, (0, 0)
// bottom-left, (1, 1) top-right. The z of a screen or viewport point is the distance in front of
// the camera, as in the engines we follow.
class Camera : public Component {
public:
    float orthographicSize() const { return _orthographicSize; }
    // Non-positive sizes are refused (they would divide by zero), with one log line.
    void SetOrthographicSize(float halfHeight);
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // The first live camera whose object is tagged "MainCamera", else the first live camera;
    // null when there is none. "First" is the order in which cameras were enabled, which for a
    // loaded scene is scene order.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "Camera"; }

private:
    float _orthographicSize = 5.0f;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
};

} // namespace Engine
