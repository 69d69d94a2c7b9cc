/*
 * Keeps the on/off state, the graphic's visibility and the group in step. Taps and both setters
 * end in Set, which updates the state and graphic first, then the group, then the listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace Engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) g->Register(this);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) g->Unregister(this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
// Silences this toggle's event only; others that the group turns off still raise theirs.
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    _isOn = on;
    ShowGraphic();
    // Only turning on reaches the group, so the switch-offs it causes do not call back into it.
    if (on) {
        if (ToggleGroup* g = _group.Get()) g->NotifyToggleOn(this);
    }
    if (notify) onValueChanged.Invoke(on);
}

Graphic* Toggle::graphic() const {
    return _graphic.Get();
}
ToggleGroup* Toggle::group() const {
    return _group.Get();
}

void Toggle::SetGraphic(Graphic* g) {
    _graphic = g;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(this);
    _group = g;
    if (g == nullptr) return;
    g->Register(this);
    // A toggle that joins while on turns the other members off.
    if (_isOn) g->NotifyToggleOn(this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* g = _group.Get();
    if (_isOn && g != nullptr && !g->allowSwitchOff()) return;
    SetIsOn(!_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

} // namespace Engine
