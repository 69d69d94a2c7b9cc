#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Engine {

class Toggle;

// Makes its toggles exclusive: turning one on turns the others off. Without allowSwitchOff a
// tap on the one that is on leaves it on, so one choice is always made.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }

    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Turns every other registered toggle off (each reports its change).
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;

    std::string TypeName() const override { return "ToggleGroup"; }

private:
    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

} // namespace Engine
