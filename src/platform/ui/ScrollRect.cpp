/*
 * Moves a content rect inside a viewport by drag, wheel, glide and spring-back. The pointer
 * handlers set the position at once, while LateUpdate runs the motion that needs time: it measures
 * velocity during a drag, spends it after release and reports changes. Edge handling rests on
 * CalculateOffset, which compares the two bounds in the viewport's local space and gives the
 * correction back to the edge. Glide and spring share one velocity, so a new drag or wheel turn
 * clears it first.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring towards target that settles in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e^-x and stays between 0 and 1 for x of zero or more, so a long frame cannot
    // make the spring blow up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        // The test compares which side of the target the start and the result lie on; once
        // crossed, the result is pinned there and the velocity dropped, so it does not swing back.
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// Does nothing for null or when a mask is already there, so repeated calls do not stack masks.
void EnsureMask(RectTransform* r) {
    if (r != nullptr && r->gameObject()->GetComponent<RectMask2D>() == nullptr)
        r->gameObject()->AddComponent<RectMask2D>();
}

} // namespace

void ScrollRect::Awake() {
    if (GetComponent<RectTransform>() == nullptr) gameObject()->AddComponent<RectTransform>();
}

// The own rect gets its mask here rather than in Awake, so a viewport assigned in between keeps it
// from being clipped as well.
void ScrollRect::Start() {
    if (!_viewport) EnsureMask(GetComponent<RectTransform>());
}

// Forgets the drag and the glide, so neither resumes when the component is enabled again.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

RectTransform* ScrollRect::content() const {
    return _content.Get();
}

RectTransform* ScrollRect::viewport() const {
    return _viewport ? _viewport.Get() : GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* r) {
    _viewport = r;
    EnsureMask(r);
}

// The result grows ever more slowly and stays below viewSize: 100 units of over-stretch in a view
// of 200 give (1 - 1/1.275) * 200, about 43.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    float sign = overStretching > 0 ? 1.0f : overStretching < 0 ? -1.0f : 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    return v != nullptr ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = _content.Get();
    RectTransform* v = viewport();
    if (c == nullptr || v == nullptr) return {};
    auto corners = c->GetWorldCorners();
    // Starts from one corner and widens over all of them, so a rotated or scaled content still
    // gets an upright box in viewport space.
    Vector2 lo = v->CanvasToLocal(corners[0]), hi = lo;
    for (const Vector2& p : corners) {
        Vector2 l = v->CanvasToLocal(p);
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    Rect view = ViewBounds();
    Vector2 pivot = c->pivot();
    // Padding is shared out by the pivot: a content 100 tall in a view of 300 with pivot y 1 gains
    // all 200 units below, so its top edge is what lines up with the view. It also means the
    // bounds are never smaller than the view, so at most one edge per axis can show a gap.
    Vector2 excess = view.size() - (hi - lo);
    if (excess.x > 0) {
        lo.x -= excess.x * pivot.x;
        hi.x += excess.x * (1 - pivot.x);
    }
    if (excess.y > 0) {
        lo.y -= excess.y * pivot.y;
        hi.y += excess.y * (1 - pivot.y);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// The result points back against the overshoot. With the view at 0..100 and content at 0..300, a
// delta of +20 puts the left edge at 20 and gives an x offset of -20. Axes that do not scroll give
// zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movement == MovementType::Unrestricted || !_content) return offset;
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    Vector2 lo = content.min(), hi = content.max();
    if (_horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        if (lo.x > view.xMin())
            offset.x = view.xMin() - lo.x;
        else if (hi.x < view.xMax())
            offset.x = view.xMax() - hi.x;
    }
    if (_vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        if (hi.y < view.yMax())
            offset.y = view.yMax() - hi.y;
        else if (lo.y > view.yMin())
            offset.y = view.yMin() - lo.y;
    }
    return offset;
}

// Holds an axis that does not scroll at its present value, whatever the caller asks for.
void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = _content.Get();
    if (c == nullptr) return;
    Vector2 now = c->anchoredPosition();
    if (!_horizontal) p.x = now.x;
    if (!_vertical) p.y = now.y;
    if (p == now) return;
    c->SetAnchoredPosition(p);
}

// Converts only and does not test containment: a pointer outside the viewport still gives true,
// which lets a drag go on beyond its edges.
bool ScrollRect::PointerInView(Vector2 screenPoint, Vector2& local) const {
    RectTransform* v = viewport();
    return v != nullptr && RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, screenPoint, local);
}

bool ScrollRect::AcceptsDrag() const {
    return isActiveAndEnabled() && _content;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    Vector2 local;
    if (!_content || !PointerInView(data.pressPosition, local)) return;
    _velocity = {};
    // Measured from where the finger went down, so the threshold distance is not lost.
    _pointerStart = local;
    _contentStart = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    Vector2 local;
    if (!_dragging || !_content || !PointerInView(data.position, local)) return;
    // Computed from the start of the drag rather than the last event, so rubber-banding does not
    // build up and the content meets the finger again on the way back.
    Vector2 position = _contentStart + (local - _pointerStart);
    Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
    // The position now sits exactly on the edge. offset is negative for a pull in the positive
    // direction, so subtracting its rubber value moves the content past the edge again by the
    // damped amount: 100 pulled in a view of 200 shows about 43.
    if (_movement == MovementType::Elastic) {
        Vector2 view = ViewBounds().size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentPosition(position);
}

// The velocity is left as LateUpdate last measured it; that is what starts the glide.
void ScrollRect::OnEndDrag(const PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    if (!isActiveAndEnabled() || !_content || _dragging) return;
    // Turned away from the user the wheel brings the top of a list into view: the content goes down.
    Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    // A one-way list takes whichever wheel axis turned further, and the other is zeroed.
    if (_vertical && !_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    _velocity = {};
    Vector2 position = _content->anchoredPosition() + delta * _scrollSensitivity;
    if (_movement == MovementType::Clamped)
        position += CalculateOffset(position - _content->anchoredPosition());
    SetContentPosition(position);
}

// Works in a fixed order: move the content if no drag holds it, measure velocity if one does, then
// compare with the last frame's position to notify.
void ScrollRect::LateUpdate() {
    RectTransform* c = _content.Get();
    if (c == nullptr) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 before = c->anchoredPosition();
    Vector2 offset = CalculateOffset({});
    if (!_dragging && dt > 0 && (offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0)) {
        Vector2 position = before;
        for (int axis = 0; axis < 2; ++axis) {
            bool enabled = axis == 0 ? _horizontal : _vertical;
            float& v = Axis(_velocity, axis);
            if (!enabled) {
                v = 0;
                continue;
            }
            float& p = Axis(position, axis);
            float o = Axis(offset, axis);
            // The spring goes before inertia and works with inertia switched off, so an
            // over-stretched content returns either way.
            if (_movement == MovementType::Elastic && o != 0) {
                p = SmoothDamp(p, p + o, v, _elasticity, dt);
                if (std::fabs(v) < 1.0f) v = 0;
            } else if (_inertia) {
                // Raising the rate to dt makes the glide independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second however many frames that took.
                v *= std::pow(_deceleration, dt);
                if (std::fabs(v) < 1.0f) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (_movement == MovementType::Clamped) position += CalculateOffset(position - before);
        SetContentPosition(position);
    }
    Vector2 now = c->anchoredPosition();
    if (_dragging && _inertia && dt > 0 && _hasPrevious) {
        Vector2 fresh = (now - _previousPosition) / dt;
        // Blends towards the newest speed, by about a sixth per frame at 60 frames a second. One
        // jerky frame counts for little, and holding still before release lets the glide die away.
        _velocity = Vector2::Lerp(_velocity, fresh, dt * 10.0f);
    }
    // Catches moves from any source since the last call, direct position changes included. The
    // first call only records, as there is nothing to compare with.
    if (_hasPrevious && now != _previousPosition) onValueChanged.Invoke(normalizedPosition());
    _previousPosition = now;
    _hasPrevious = true;
}

// Gives the share of the hidden length lying before the view: with 200 units hidden, a content
// starting 50 below the view's bottom gives y = 0.25. Over-stretched content can give values
// outside 0 to 1. With nothing hidden, the answer is 0 or 1 by the side it is shifted to.
Vector2 ScrollRect::normalizedPosition() const {
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Axis(content.size(), axis) - Axis(view.size(), axis);
        float gap = Axis(view.min(), axis) - Axis(content.min(), axis);
        Axis(out, axis) = hidden <= 0.001f ? (gap > 0.001f ? 1.0f : 0.0f) : gap / hidden;
    }
    return out;
}

// The inverse of normalizedPosition: finds where the content's lower edge should be and shifts by
// the difference. The value is not clamped, and an axis that does not scroll can be set too, since
// SetContentPosition is bypassed.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = _content.Get();
    if (c == nullptr) return;
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    float hidden = Axis(content.size(), axis) - Axis(view.size(), axis);
    float wantedMin = Axis(view.min(), axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    Axis(p, axis) += wantedMin - Axis(content.min(), axis);
    c->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(v, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(v, 1);
}

} // namespace Engine
