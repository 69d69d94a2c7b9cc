#pragma once

#include "platform/math/Vector3.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

// A tap target: onClick runs when a press and a release land on it while it is interactable.
// Besides the tint, a pressedScale below 1 shrinks it a little while held, the pressed look of
// the game's rounded buttons, and a click punch gives it a springy bounce when it fires.
class Button : public Selectable {
public:
    UiEvent<> onClick;

    float pressedScale() const { return _pressedScale; }
    void SetPressedScale(float s) { _pressedScale = s > 0 ? s : 1.0f; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;

    // A scale punch (see Tweens::PunchScale) on every click; a zero punch turns it off.
    void SetClickPunch(Vector3 punch, float duration = 0.25f);

    // What a tap does, for scripts and tests that press it without a pointer.
    void Press();

    std::string TypeName() const override { return "Button"; }

private:
    void RestoreScale();

    float _pressedScale = 1.0f;
    Vector3 _punch{};
    float _punchDuration = 0.25f;
    Tween _punchTween;
    bool _scaled = false;
    Vector3 _restScale{1, 1, 1};
};

} // namespace Engine
