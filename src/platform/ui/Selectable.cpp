/*
 * Keeps a widget's pressed and interactable state and shows it as a tint on a target graphic.
 * Pointer events and setters change the state and then call RefreshTint, which derives the colour
 * afresh, so no tint state has to be kept in step.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// The pressed state is not copied. The target still refers to the original's graphic at this
// point; the flag tells Awake to look it up again on the copy.
Selectable::Selectable(const Selectable& other)
    : Component(other), PointerHandler(other), _interactable(other._interactable), _target(other._target),
      _colors(other._colors) {
    Graphic* g = other._target.Get();
    _targetIsOwn = g != nullptr && g->gameObject() == other.gameObject();
}

void Selectable::Awake() {
    if (GetComponent<RectTransform>() == nullptr) gameObject()->AddComponent<RectTransform>();
    if (!_target || _targetIsOwn) _target = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    RefreshTint();
}

// Canvas groups above can change without a call to this object, so the tint is recomputed every
// frame.
void Selectable::LateUpdate() {
    RefreshTint();
}

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    if (!on) _pressed = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::InteractableAt(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    return _target.Get();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic goes back to white, or it would keep the last state's tint.
    if (Graphic* old = _target.Get(); old != nullptr && old != g) old->SetTint(Color::White());
    _target = g;
    RefreshTint();
}

void Selectable::SetColors(const ColorBlock& c) {
    _colors = c;
    RefreshTint();
}

RectTransform* Selectable::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    _pressed = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = _target.Get();
    if (g == nullptr) return;
    if (!isActiveAndEnabled()) {
        g->SetTint(_colors.normal);
        return;
    }
    // Disabled wins over pressed, so a widget blocked by a canvas group in mid-press does not look
    // pressed.
    g->SetTint(!IsInteractable() ? _colors.disabled : _pressed ? _colors.pressed : _colors.normal);
}

} // namespace Engine
