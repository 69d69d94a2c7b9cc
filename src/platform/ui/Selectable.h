#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/PointerHandler.h"

namespace Engine {

class Graphic;
class RectTransform;

// What buttons, toggles and sliders share: the interactable flag (combined with the canvas
// groups above) and the look of their state, a tint on the target graphic — pressed while the
// pointer is down on it, disabled while it is not interactable.
class Selectable : public Component, public PointerHandler {
public:
    struct ColorBlock {
        Color normal = Color::White();
        Color pressed = Color(0.78f, 0.78f, 0.78f, 1.0f);
        Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
    };

    Selectable() = default;
    // A copy re-finds its own graphic when the original's target was on the original itself.
    Selectable(const Selectable& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // The own flag and every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    ColorBlock colors() const { return _colors; }
    void SetColors(const ColorBlock& c);
    RectTransform* rectTransform() const;

    bool AcceptsPointer() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void RefreshTint();

private:
    bool _interactable = true;
    bool _targetIsOwn = false;
    bool _pressed = false;
    Ref<Graphic> _target;
    ColorBlock _colors;
};

} // namespace Engine
