/*
 * Scales the sprite to cover the camera's view. LateUpdate compares the screen and camera size
 * with the values last used and resizes only when one differs.
 */
#include "effects/Background.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace Varnet::Effects {

void Background::Awake() {
    if (!Sprite) Sprite = GetComponent<Engine::SpriteRenderer>();
}

void Background::LateUpdate() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return;
    if (Engine::Screen::width() != _Width || Engine::Screen::height() != _Height ||
        camera->orthographicSize() != _Ortho)
        ResizeSpriteToScreen();
}

void Background::ResizeSpriteToScreen() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!Sprite || camera == nullptr) return;
    // Stored before the bounds check, so a sprite without a size is not tried again every frame.
    _Width = Engine::Screen::width();
    _Height = Engine::Screen::height();
    _Ortho = camera->orthographicSize();
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    const Engine::Rect bounds = Sprite->localBounds();
    if (bounds.width <= 0.0f || bounds.height <= 0.0f || _Height <= 0) return;
    const float o = _Ortho;
    const float w = static_cast<float>(_Width), h = static_cast<float>(_Height);
    // With o = 5 on a 1920 x 1080 screen the view is 10 units high and about 17.78 wide; a 2 x 2
    // sprite gets scales of about 8.89 and 5.
    transform()->SetLocalScale({2.0f * o / h * w / bounds.width, 2.0f * o / bounds.height, 1.0f});
}

} // namespace Varnet::Effects
