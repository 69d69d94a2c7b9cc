#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace Varnet::Utils {

// The frame rate on screen for test builds: every RefreshTime seconds of real time the label
// shows "FPS: n", n = 1 / the last frame's real duration, truncated. Only while the settings'
// Testing switch is on when the counter starts; otherwise the label keeps its authored text.
class FpsCounter : public Engine::Component {
public:
    int Fps = 0;
    float RefreshTime = 1.0f;
    Engine::Ref<Engine::Text> Text; // the one on this object when not set
    // The settings' Testing switch, read when the counter starts; the settings live above this
    // layer, so the scene hands it in. Unset reads as off.
    std::function<bool()> Testing;

    // 1 / frameSeconds truncated; 0 for a frame of no length.
    static int FpsOf(float frameSeconds);
    Engine::Routine SetFPSText();

    void Awake() override;
    void Start() override;
    std::string TypeName() const override { return "FpsCounter"; }
};

} // namespace Varnet::Utils
