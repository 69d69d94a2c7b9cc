/*
 * Holds the member list and enforces exclusivity by calling back into the toggles, whose own
 * change events then fire.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace Engine {

void ToggleGroup::Register(Toggle* toggle) {
    if (toggle == nullptr) return;
    // Toggles register both on enable and on joining, so repeats are ignored.
    for (const Ref<Toggle>& t : _toggles)
        if (t == toggle) return;
    _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also sweeps out entries whose reference has become empty.
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(),
                                  [toggle](const Ref<Toggle>& t) { return !t || t == toggle; }),
                   _toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Iterates over a copy because SetIsOn runs listeners, which may register or unregister
    // toggles and so change _toggles during the loop.
    std::vector<Ref<Toggle>> snapshot = _toggles;
    for (const Ref<Toggle>& t : snapshot)
        if (t && t.Get() != toggle) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Ref<Toggle>& t : _toggles)
        if (t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : _toggles)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

} // namespace Engine
