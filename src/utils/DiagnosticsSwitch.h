#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace Varnet::Utils {

// Shows the test labels exactly while the settings' Testing switch is on. The switch can change
// after the scene is built (the remote configuration sets it when its fetch lands), so it is
// followed every frame rather than read once. Sits on an object that stays active.
class DiagnosticsSwitch : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Labels;
    // The settings live above this layer, so the scene hands the switch in. Unset reads as off.
    std::function<bool()> Testing;

    void LateUpdate() override;
    std::string TypeName() const override { return "DiagnosticsSwitch"; }
};

} // namespace Varnet::Utils
