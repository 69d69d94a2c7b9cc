#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <array>

namespace Engine {

class Canvas;

// The rectangle of a UI element, placed against its parent's rectangle (the canvas at the top).
//
// It is added next to the object's Transform and never replaces it. Units are canvas units
// (reference pixels of the 1080×1920 canvas); screen pixels = canvas units × canvas.scaleFactor().
//   - anchorMin / anchorMax: fractions of the parent rect; pivot: fraction of the own rect,
//     (0, 0) bottom-left; anchoredPosition: the pivot relative to the anchor reference point
//     (the point of the anchor rectangle at the pivot's fractions; the anchor point itself when
//     the anchors meet); sizeDelta = size − parent size × (anchorMax − anchorMin).
//   - rect(): the own rectangle relative to the pivot, computed on demand from the parents'
//     sizes, so it is always current.
//
// The Transform stays the one position everybody moves: its local position (x, y) is the pivot
// relative to the parent's pivot, in canvas units. Setting an anchor, the pivot, the size or the
// anchored position writes that local position at once. Moving the Transform directly (a
// position tween, a punch) is noticed on the next read: the anchored position follows it, so the
// two never disagree. When a parent's size changes (screen resize, a layout group, a size
// fitter), the children keep their anchored positions and the layout pass at step 7 of the frame
// rewrites their local positions. The Transform's scale and rotation apply to the drawn and
// touched rectangle (a button's pressed scale), not to the layout.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    void Awake() override;

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps the anchored position: the rect moves so the new pivot sits where the old one was.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }

    // Shorthands for the common shapes: a point anchor with a fixed size, or stretched to fill
    // the parent with insets (left, bottom, right, top).
    void SetPointAnchor(Vector2 anchor, Vector2 size, Vector2 anchoredPosition = {});
    // The same, under a parent rect (not a root canvas) whose rect is already known: a layout
    // group placing its children.
    void SetPointAnchorIn(const Rect& parent, Vector2 anchor, Vector2 size, Vector2 anchoredPosition);
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    Rect rect() const;
    // rect() for a parent whose rect is already known (a pass that walks down carries it).
    Rect rectIn(const Rect& parent) const;
    Vector2 size() const { return rect().size(); }
    // Keeps the anchors and sets sizeDelta so the rect has this size along the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, with this size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in canvas units (origin at the canvas's bottom-left), order bottom-left,
    // bottom-right, top-right, top-left (the DrawQuad order). Includes the Transforms' scale and
    // rotation from this element up to its canvas.
    std::array<Vector2, 4> GetWorldCorners() const;
    // The same corners in screen pixels (origin bottom-left): what pointer routing, clipping and
    // the scene dump use.
    std::array<Vector2, 4> GetScreenCorners() const;
    // Axis-aligned bounds of those corners.
    Rect canvasRect() const;
    Rect screenRect() const;

    // This element's local point (relative to its pivot) in canvas units and back.
    Transform::Affine CanvasMatrix() const;
    Vector2 LocalToCanvas(Vector2 local) const;
    Vector2 CanvasToLocal(Vector2 canvasPoint) const;

    // The parent's rect; null at the top (a root canvas, or an element outside any canvas).
    RectTransform* parentRect() const;
    // The root canvas this element is drawn on; null when it is on none.
    Canvas* canvas() const;
    // The local position (relative to the parent's pivot) the rect values give; the layout pass
    // and every setter write it to the Transform.
    void ApplyToTransform();
    // The same, under a parent rect (not a root canvas) whose rect is already known.
    void ApplyToTransformIn(const Rect& parent);

    std::string TypeName() const override { return "RectTransform"; }

private:
    friend class Canvas;
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceIn(const Rect& parent) const;
    // The Canvas on this object when it is a root canvas (no parent rect): its size is the canvas's.
    Canvas* RootCanvasHere() const;
    void SyncFromTransform() const;
    void SyncFromTransformIn(const Rect& parent) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _anchoredPosition{};
    // The local position last written to the Transform; a different one there means someone
    // moved the Transform since.
    mutable Vector2 _written{};
    mutable bool _hasWritten = false;
    mutable Ref<Canvas> _canvasHere; // the root canvas on this object, looked up when first needed
    // The parent's rect, kept while that object stays the parent: every size and position reads it.
    mutable Ref<RectTransform> _parentRect;
};

} // namespace Engine
