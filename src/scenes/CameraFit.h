#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Varnet::Scenes {

// Keeps at least the reference 9:16 width in view. The board and the tray are laid out in world
// units for a 9:16 phone; on a taller phone (19.5:9, say) the camera's fixed height would leave
// too little width and cut the tray at both edges, so the view grows in height instead. Wider
// screens keep the reference height. Set when the scene starts, and again when the screen
// changes size or turns; the board and the tray then hear ScreenEvents::ScreenResized.
class CameraFit : public Engine::Component {
public:
    static constexpr float ReferenceHalfHeight = 5.0f;
    static constexpr float ReferenceAspect = 9.0f / 16.0f;

    // The orthographic size that shows the reference width on a screen of these pixels.
    static float HalfHeightFor(int pixelWidth, int pixelHeight);

    void Awake() override;
    // Before anything draws the frame in which the size changed.
    void LateUpdate() override;
    std::string TypeName() const override { return "CameraFit"; }

private:
    void Fit();

    int _Width = 0, _Height = 0; // the screen the camera was last fitted to
};

} // namespace Varnet::Scenes
