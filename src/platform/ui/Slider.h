#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class RectTransform;

// A value between minValue (0) and maxValue (1), set by code or by pressing and dragging along
// it. Setting the value clamps it to the range (rounding half to even with wholeNumbers);
// changing min or max clamps it again; onValueChanged fires only when the value really changes.
// The fill rect is stretched to the value (an Image of type Filled gets its fill amount instead)
// and the handle rect is anchored at it.
class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    void OnEnable() override;

    float minValue() const { return _min; }
    void SetMinValue(float v);
    float maxValue() const { return _max; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);
    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    Direction direction() const { return _direction; }
    void SetDirection(Direction d);

    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(const PointerEventData& data) override;
    bool AcceptsDrag() const override { return IsInteractable(); }
    bool UsesDragThreshold() const override { return false; }
    void OnDrag(const PointerEventData& data) override;

    std::string TypeName() const override { return "Slider"; }

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void UpdateVisuals();
    void FollowPointer(Vector2 screenPoint);
    bool horizontal() const {
        return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    }

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

} // namespace Engine
