#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/ScrollHandler.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class RectTransform;

// A scroll list: the content (a child of the viewport) follows a dragging pointer and keeps
// gliding after release. Numbers, in canvas units and unscaled time:
//   - inertia: velocity *= decelerationRate^dt (0.135 per second) each frame after release, and
//     stops below 1 unit/s;
//   - Elastic edges: dragged past an edge the content shows only
//     (1 − 1/(|o|·0.55/view + 1))·view·sign(o) of the over-stretch o, and after release it is
//     eased back with a critically damped spring of `elasticity` (0.1) seconds;
//   - Clamped edges stop the content at the edge; Unrestricted ones do not stop it at all.
//   - the mouse wheel moves the content scrollSensitivity units a notch (turned away: towards the
//     start of a vertical list); a list that scrolls one way only takes either wheel axis; it stops
//     a glide, and Clamped edges hold, while Elastic ones spring back as after a drag.
// The viewport clips the content (it gets a RectMask2D); without one the scroll rect's own rect
// is the viewport. normalizedPosition is 0 at the left / bottom end and 1 at the right / top.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UiEvent<Vector2> onValueChanged;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    RectTransform* content() const;
    void SetContent(RectTransform* r) { _content = r; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r);
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    MovementType movementType() const { return _movement; }
    void SetMovementType(MovementType m) { _movement = m; }
    float elasticity() const { return _elasticity; }
    void SetElasticity(float e) { _elasticity = e; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    float decelerationRate() const { return _deceleration; }
    void SetDecelerationRate(float r) { _deceleration = r; }
    float scrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    bool isDragging() const { return _dragging; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    // Stops any glide or spring-back.
    void StopMovement() { _velocity = {}; }

    // The content's and the viewport's rects in the viewport's local space; a content smaller
    // than the view counts as view-sized around its pivot.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content must move to be back inside the edges after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    static float RubberDelta(float overStretching, float viewSize);

    bool AcceptsDrag() const override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    std::string TypeName() const override { return "ScrollRect"; }

private:
    bool PointerInView(Vector2 screenPoint, Vector2& local) const;
    void SetContentPosition(Vector2 p);
    void SetNormalized(float value, int axis);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    MovementType _movement = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _deceleration = 0.135f;
    float _scrollSensitivity = 1.0f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    bool _hasPrevious = false;
};

} // namespace Engine
