/*
 * Maps a value in a range to anchors of a fill and a handle, and a pointer position back to a
 * value. Range and whole-number changes go through Set, which clamps, stores, redraws and
 * notifies. Both directions of the mapping use the 0 to 1 position along the track, mirrored for
 * reversed sliders.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>

namespace Engine {

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// Sorts the limits first, so a range with its minimum above its maximum still clamps.
float Slider::Clamped(float v) const {
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    if (next == _value) {
        // An unchanged value still needs a redraw: when the maximum goes from 10 to 20, a value of
        // 5 stays but its position moves from 0.5 to 0.25. No event is sent then.
        UpdateVisuals();
        return;
    }
    _value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetMinValue(float v) {
    if (v == _min) return;
    _min = v;
    Set(_value, true);
}

void Slider::SetMaxValue(float v) {
    if (v == _max) return;
    _max = v;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool on) {
    if (on == _wholeNumbers) return;
    _wholeNumbers = on;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    // An empty range has no position to compute and counts as the start.
    return _min == _max ? 0.0f : Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(_min, _max, n));
}

void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

RectTransform* Slider::fillRect() const {
    return _fill.Get();
}
RectTransform* Slider::handleRect() const {
    return _handle.Get();
}

void Slider::SetFillRect(RectTransform* r) {
    _fill = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handle = r;
    UpdateVisuals();
}

// For a position of 0.25 the fill spans 0 to 0.25 and the handle sits at 0.25; reversed, the fill
// spans 0.75 to 1 and the handle sits at 0.75. Across the track both stretch over its full width.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    float lo = reversed() ? 1.0f - n : 0.0f;
    float hi = reversed() ? 1.0f : n;
    if (RectTransform* fill = _fill.Get()) {
        Image* image = fill->gameObject()->GetComponent<Image>();
        // A filled image shows the value through its fill amount, so its anchors are left alone.
        if (image != nullptr && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (horizontal()) {
            fill->SetAnchors({lo, 0}, {hi, 1});
        } else {
            fill->SetAnchors({0, lo}, {1, hi});
        }
    }
    if (RectTransform* handle = _handle.Get()) {
        float at = reversed() ? 1.0f - n : n;
        if (horizontal())
            handle->SetAnchors({at, 0}, {at, 1});
        else
            handle->SetAnchors({0, at}, {1, at});
    }
}

void Slider::FollowPointer(Vector2 screenPoint) {
    // The track is what the handle or the fill moves in.
    RectTransform* track = nullptr;
    // The handle's parent is preferred, then the fill's, then the slider's own rect, so the
    // pointer is measured in the same rect the anchors refer to.
    if (_handle) track = _handle->parentRect();
    if (track == nullptr && _fill) track = _fill->parentRect();
    if (track == nullptr) track = rectTransform();
    if (track == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screenPoint, local)) return;
    Rect r = track->rect();
    float n = horizontal() ? Mathf::InverseLerp(r.xMin(), r.xMax(), local.x)
                           : Mathf::InverseLerp(r.yMin(), r.yMax(), local.y);
    // Undoes the mirroring of UpdateVisuals, so the handle lands under the pointer.
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    // The base call records the press and tints; the value then jumps to the pointer without
    // waiting for a drag.
    Selectable::OnPointerDown(data);
    FollowPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    // Checked again on each drag event, because the slider may be disabled while the pointer is
    // still down.
    if (IsInteractable()) FollowPointer(data.position);
}

} // namespace Engine
