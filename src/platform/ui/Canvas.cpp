/*
 * Ties a canvas to the UI system while it is enabled and works out its scale and its size in
 * canvas units. The size is the screen divided by the scale, so a scaler's answer reaches the
 * layout through scaleFactor.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

void Canvas::Awake() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (rt == nullptr) rt = gameObject()->AddComponent<RectTransform>();
    rt->ApplyToTransform();
}

void Canvas::OnEnable() {
    UiSystem::Current().Register(this);
}

void Canvas::OnDisable() {
    UiSystem::Current().Unregister(this);
}

float Canvas::scaleFactor() const {
    // A nested canvas asks its root, so the scaler and factor set on it are not read while it has
    // one.
    if (const Canvas* root = rootCanvas(); root != nullptr && root != this) return root->scaleFactor();
    if (!_scaler) _scaler = GetComponent<CanvasScaler>();
    // The kept scaler counts only while it sits on this canvas's own object; otherwise the factor
    // set by hand applies.
    if (CanvasScaler* scaler = _scaler.Get(); scaler != nullptr && scaler->gameObject() == gameObject())
        return scaler->ScaleFor(Screen::width(), Screen::height());
    return _scaleFactor;
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    // A parent without a RectTransform is no part of a UI tree, so the canvas is still a root.
    return p == nullptr || p->gameObject()->GetComponent<RectTransform>() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    if (isRootCanvas()) return const_cast<Canvas*>(this);
    RectTransform* rt = rectTransform();
    return rt != nullptr ? rt->canvas() : nullptr;
}

void Canvas::Draw(DrawList& list) const {
    if (!isRootCanvas() || !isActiveAndEnabled()) return;
    UiSystem::DrawCanvas(*this, list);
}

} // namespace Engine
