/*
 * Fits the orthographic camera to the screen's shape, remembering the fitted size so that
 * LateUpdate does work only after a change.
 */
#include "scenes/CameraFit.h"

#include "gameplay/level/ScreenEvents.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <algorithm>

namespace Varnet::Scenes {

float CameraFit::HalfHeightFor(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return ReferenceHalfHeight;
    const float aspect = static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
    // At 1080x2340 the aspect is about 0.46, so 5 grows by 1.22 to 6.09; 1080x1920 stays at 5.
    return ReferenceHalfHeight * std::max(1.0f, ReferenceAspect / aspect);
}

void CameraFit::Awake() {
    Fit();
}

void CameraFit::Fit() {
    _Width = Engine::Screen::width();
    _Height = Engine::Screen::height();
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->SetOrthographicSize(HalfHeightFor(_Width, _Height));
}

void CameraFit::LateUpdate() {
    if (Engine::Screen::width() == _Width && Engine::Screen::height() == _Height) return;
    // Refit first, so that listeners lay out against the new view.
    Fit();
    Gameplay::ScreenEvents::ScreenResized.Raise();
}

} // namespace Varnet::Scenes
