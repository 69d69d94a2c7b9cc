#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <memory>

namespace Engine {

class DrawList;
class RectTransform;
class Texture;
struct DrawContext;

// Something a canvas draws over its RectTransform: an Image or a Text. Its colour is what the
// game sets (and colour tweens move); the tint is what a widget's state adds on top (a button's
// pressed look), so the two never overwrite each other. raycastTarget makes it catch touches.
class Graphic : public Component {
public:
    void Awake() override;

    Color color() const { return _color; }
    virtual void SetColor(Color c) { _color = c; }
    void SetAlpha(float a) { SetColor(_color.WithAlpha(a)); }
    Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    RectTransform* rectTransform() const;

    // The colour quads are drawn with: colour × tint, alpha × the canvas groups above.
    Color DrawColor(const DrawContext& context) const;
    // Appends this graphic's quads in screen pixels.
    virtual void Populate(DrawList& list, const DrawContext& context) = 0;
    // Whether a touch at this screen point lands on it (inside its rect and its clip).
    virtual bool HitTest(Vector2 screenPoint, const DrawContext& context) const;

protected:
    // One quad over the corners `local` (relative to the pivot, DrawQuad order) with uv given
    // likewise; canvas units go to screen pixels through this element's canvas matrix.
    void EmitQuad(DrawList& list, const DrawContext& context, const Transform::Affine& toCanvas,
                  const Vector2 (&local)[4], const Vector2 (&uv)[4], std::shared_ptr<const Texture> texture,
                  Color color) const;
    void EmitRect(DrawList& list, const DrawContext& context, const Transform::Affine& toCanvas, Rect local,
                  Rect uv, std::shared_ptr<const Texture> texture, Color color) const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    mutable Ref<RectTransform> _rect;
    mutable const char* _sourceName = nullptr;
};

} // namespace Engine
