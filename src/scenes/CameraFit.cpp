#include "scenes/CameraFit.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <algorithm>

namespace Varnet::Scenes {

float CameraFit::HalfHeightFor(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return ReferenceHalfHeight;
    const float aspect = static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
    return ReferenceHalfHeight * std::max(1.0f, ReferenceAspect / aspect);
}

void CameraFit::Awake() {
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->SetOrthographicSize(HalfHeightFor(Engine::Screen::width(), Engine::Screen::height()));
}

} // namespace Varnet::Scenes
