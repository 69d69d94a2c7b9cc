/*
 * Turns anchors, pivot, size and anchored position into a rectangle and a Transform position, and
 * reads outside moves of that Transform back. Sizes are computed on demand by recursing up through
 * parentRect() to the top, where a root canvas supplies its own size. The setters share one order:
 * sync from the Transform, change the fields, apply to the Transform. `_written` holds the last
 * agreed local position, so a difference means something else moved it. Corner and bounds queries
 * also go through CanvasMatrix(), which brings in scale and rotation.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiKinds.h"

namespace Engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
} // namespace

void RectTransform::Awake() {
    // An element built in code sits where its values say, not where its Transform happened to be.
    if (!_hasWritten) ApplyToTransform();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    if (p == nullptr) return nullptr;
    // Comparing with the current parent drops the cached rect after a reparent; a parent without a
    // RectTransform is looked up again on each call.
    if (RectTransform* kept = _parentRect.Get(); kept != nullptr && kept->transform() == p) return kept;
    RectTransform* found = p->gameObject()->GetComponent<RectTransform>();
    _parentRect = found;
    return found;
}

Canvas* RectTransform::RootCanvasHere() const {
    if (parentRect() != nullptr) return nullptr;
    if (!_canvasHere || _canvasHere->gameObject() != gameObject())
        _canvasHere = static_cast<Canvas*>(UiKinds::First(*gameObject(), UiKinds::Canvas));
    return _canvasHere.Get();
}

Canvas* RectTransform::canvas() const {
    const RectTransform* r = this;
    while (RectTransform* up = r->parentRect())
        r = up;
    return r->RootCanvasHere();
}

Rect RectTransform::rect() const {
    if (RectTransform* parent = parentRect()) return rectIn(parent->rect());
    Vector2 size = _sizeDelta;
    if (Canvas* c = RootCanvasHere()) size = c->size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rectIn(const Rect& parent) const {
    // Parent 400 wide, anchors 0 to 1 and sizeDelta -40 give width 360; with pivot 0.5 the rect
    // runs from -180 to 180.
    Vector2 size = _sizeDelta + Mul(parent.size(), _anchorMax - _anchorMin);
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    if (parent == nullptr) return {};
    return AnchorReferenceIn(parent->rect());
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& p) const {
    // p.min() is measured from the parent's pivot, as local positions are: a 400-wide parent with
    // pivot 0.5 and anchors 0.25 and 0.75 gives -100 and 100, and an own pivot of 0.25 picks -50.
    Vector2 lo = p.min() + Mul(p.size(), _anchorMin);
    Vector2 hi = p.min() + Mul(p.size(), _anchorMax);
    return lo + Mul(hi - lo, _pivot);
}

void RectTransform::SyncFromTransform() const {
    if (RootCanvasHere() != nullptr) return;
    Vector3 lp = transform()->localPosition();
    // With nothing written yet, the Transform's position is adopted. A parent resize alone leaves
    // both sides equal, so the anchored position is kept.
    if (!_hasWritten || lp.x != _written.x || lp.y != _written.y) {
        _anchoredPosition = Vector2(lp.x, lp.y) - AnchorReference();
        _written = {lp.x, lp.y};
        _hasWritten = true;
    }
}

void RectTransform::ApplyToTransform() {
    if (Canvas* cv = RootCanvasHere()) {
        // The root canvas's own Transform is not used for drawing; keep it showing the pivot.
        Vector2 c = Mul(cv->size(), _pivot);
        transform()->SetLocalPosition({c.x, c.y, transform()->localPosition().z});
        return;
    }
    // Skipped before the first write, so the initial anchored position wins over the Transform's;
    // afterwards an outside move is taken in before it would be overwritten.
    if (_hasWritten) SyncFromTransform();
    Vector2 local = AnchorReference() + _anchoredPosition;
    Vector3 lp = transform()->localPosition();
    transform()->SetLocalPosition({local.x, local.y, lp.z});
    _written = local;
    _hasWritten = true;
}

void RectTransform::SyncFromTransformIn(const Rect& parent) const {
    const Vector3 lp = transform()->localPosition();
    if (!_hasWritten || lp.x != _written.x || lp.y != _written.y) {
        _anchoredPosition = Vector2(lp.x, lp.y) - AnchorReferenceIn(parent);
        _written = {lp.x, lp.y};
        _hasWritten = true;
    }
}

void RectTransform::ApplyToTransformIn(const Rect& parent) {
    // Moved by someone since the last write: the anchored position follows.
    if (_hasWritten) SyncFromTransformIn(parent);
    const Vector2 local = AnchorReferenceIn(parent) + _anchoredPosition;
    const Vector3 lp = transform()->localPosition();
    transform()->SetLocalPosition({local.x, local.y, lp.z});
    _written = local;
    _hasWritten = true;
}

void RectTransform::SetPointAnchorIn(const Rect& parent, Vector2 anchor, Vector2 size, Vector2 position) {
    // Needed although the position is replaced below: it brings `_written` up to date, so
    // ApplyToTransformIn() sees no outside move and keeps the new position.
    SyncFromTransformIn(parent);
    _anchorMin = _anchorMax = anchor;
    _sizeDelta = size;
    _anchoredPosition = position;
    ApplyToTransformIn(parent);
}

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Must run before the anchor changes, since an outside move has to be converted with the
    // reference point the old anchors give.
    SyncFromTransform();
    _anchorMin = v;
    ApplyToTransform();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    SyncFromTransform();
    _anchorMax = v;
    ApplyToTransform();
}

// The anchored position keeps its value, so the element moves with its reference point: under a
// 400-wide parent, going from both anchors at 0.5 to both at 0 shifts it 200 left.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncFromTransform();
    _anchorMin = min;
    _anchorMax = max;
    ApplyToTransform();
}

void RectTransform::SetPivot(Vector2 v) {
    SyncFromTransform();
    _pivot = v;
    ApplyToTransform();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    SyncFromTransform();
    _sizeDelta = v;
    ApplyToTransform();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    SyncFromTransform();
    _anchoredPosition = v;
    ApplyToTransform();
}

void RectTransform::SetPointAnchor(Vector2 anchor, Vector2 size, Vector2 position) {
    SyncFromTransform();
    _anchorMin = _anchorMax = anchor;
    _sizeDelta = size;
    _anchoredPosition = position;
    ApplyToTransform();
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    SyncFromTransform();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    // Left 10, right 30 and pivot 0.5 in a 400-wide parent give sizeDelta -40 and anchored x -10:
    // the pivot lands at 190 and the rect spans 10 to 370.
    _sizeDelta = {-(left + right), -(bottom + top)};
    // With the anchors at the parent's corners the reference point is the pivot's spot in the
    // parent; the insets shift it by their weighted difference.
    _anchoredPosition = {left * (1 - _pivot.x) - right * _pivot.x, bottom * (1 - _pivot.y) - top * _pivot.y};
    ApplyToTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncFromTransform();
    RectTransform* parent = parentRect();
    // A zero parent size makes sizeDelta the full size. With a 400-wide parent, anchors 0.25 and
    // 0.75 and size 150, sizeDelta becomes 150 - 200 = -50.
    Vector2 parentSize = parent != nullptr ? parent->rect().size() : Vector2{};
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    ApplyToTransform();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    SyncFromTransform();
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool far = edge == Edge::Right || edge == Edge::Top;
    float anchor = far ? 1.0f : 0.0f;
    if (horizontal) {
        _anchorMin.x = _anchorMax.x = anchor;
        _sizeDelta.x = size;
        // For the right edge, inset 10, size 100 and pivot 0.5 give -60, which puts the rect's
        // right side at -10. The vertical values stay as they are.
        _anchoredPosition.x = far ? -inset - size * (1 - _pivot.x) : inset + size * _pivot.x;
    } else {
        _anchorMin.y = _anchorMax.y = anchor;
        _sizeDelta.y = size;
        _anchoredPosition.y = far ? -inset - size * (1 - _pivot.y) : inset + size * _pivot.y;
    }
    ApplyToTransform();
}

Transform::Affine RectTransform::CanvasMatrix() const {
    Transform::Affine m;
    for (const RectTransform* r = this; r != nullptr;) {
        if (Canvas* cv = r->RootCanvasHere()) {
            // The root's own Transform is left out; this translation moves the origin from its
            // pivot to the canvas's bottom-left corner, by (540, 960) for a 1080×1920 canvas with
            // pivot (0.5, 0.5).
            Vector2 c = Mul(cv->size(), r->_pivot);
            Transform::Affine t;
            t.tx = c.x;
            t.ty = c.y;
            return t * m;
        }
        // Parents multiply on the left, so a point passes through this element's matrix first and
        // the outermost one last.
        m = r->transform()->LocalMatrix() * m;
        Transform* p = r->transform()->parent();
        if (p == nullptr) break;
        RectTransform* next = p->gameObject()->GetComponent<RectTransform>();
        if (next == nullptr) {
            // Not under a canvas rect: the remaining chain is plain world space.
            return p->LocalToWorld() * m;
        }
        r = next;
    }
    return m;
}

Vector2 RectTransform::LocalToCanvas(Vector2 local) const {
    Vector3 p = CanvasMatrix().Apply({local.x, local.y, 0});
    return {p.x, p.y};
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
    Vector3 p = CanvasMatrix().Inverse().Apply({canvasPoint.x, canvasPoint.y, 0});
    return {p.x, p.y};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    Transform::Affine m = CanvasMatrix();
    auto at = [&](float x, float y) {
        Vector3 p = m.Apply({x, y, 0});
        return Vector2(p.x, p.y);
    };
    return {at(r.xMin(), r.yMin()), at(r.xMax(), r.yMin()), at(r.xMax(), r.yMax()), at(r.xMin(), r.yMax())};
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    std::array<Vector2, 4> c = GetWorldCorners();
    Canvas* cv = canvas();
    float s = cv != nullptr ? cv->scaleFactor() : 1.0f;
    for (Vector2& p : c)
        p *= s;
    return c;
}

namespace {
// Rotation makes the bounds larger than the rect: a 100×100 square turned by 45° has bounds about
// 141 wide.
Rect Bounds(const std::array<Vector2, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = p.x < x0 ? p.x : x0;
        x1 = p.x > x1 ? p.x : x1;
        y0 = p.y < y0 ? p.y : y0;
        y1 = p.y > y1 ? p.y : y1;
    }
    return Rect::MinMax(x0, y0, x1, y1);
}
} // namespace

Rect RectTransform::canvasRect() const {
    return Bounds(GetWorldCorners());
}
Rect RectTransform::screenRect() const {
    return Bounds(GetScreenCorners());
}

} // namespace Engine
