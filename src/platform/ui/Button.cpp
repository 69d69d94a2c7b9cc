/*
 * Shrinks the button while it is held and fires its click. A press saves the scale it finds, and
 * the release or a disable puts it back; _scaled marks a saved scale still waiting, so a second
 * restore does nothing. Pointer clicks and calls from code both run through Press.
 */
#include "platform/ui/Button.h"

#include "platform/core/Transform.h"
#include "platform/tweens/Tweens.h"

namespace Engine {

void Button::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // A second press before the release keeps the first saved scale; saving again would take the
    // shrunken one for the rest scale.
    if (_pressedScale != 1.0f && !_scaled) {
        _restScale = transform()->localScale();
        transform()->SetLocalScale(_restScale * _pressedScale);
        _scaled = true;
    }
}

void Button::OnPointerUp(const PointerEventData& data) {
    Selectable::OnPointerUp(data);
    RestoreScale();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::OnDisable() {
    Selectable::OnDisable();
    RestoreScale();
}

void Button::SetClickPunch(Vector3 punch, float duration) {
    _punch = punch;
    _punchDuration = duration;
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (_punch.x != 0 || _punch.y != 0 || _punch.z != 0) {
        // A new punch on a quick double tap would start from a squashed scale and drift.
        _punchTween.Kill(true);
        _punchTween = Tweens::PunchScale(transform(), _punch, _punchDuration);
    }
    onClick.Invoke();
}

void Button::RestoreScale() {
    if (!_scaled) return;
    transform()->SetLocalScale(_restScale);
    _scaled = false;
}

} // namespace Engine
