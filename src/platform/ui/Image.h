#pragma once

#include "platform/ui/Graphic.h"

#include <memory>
#include <string>

namespace Engine {

class Sprite;

// A sprite (or, without one, a flat colour) over the rect, tinted by its colour.
//   - Simple: stretched over the rect (or fitted inside it, centred, with preserveAspect).
//   - Sliced: nine-slice by the sprite's borders; corners keep their size (border pixels ×
//     referencePixelsPerUnit / the sprite's pixelsPerUnit, shrunk when the rect is too small).
//   - Filled: only fillAmount (clamped to [0, 1]) of it, horizontally, vertically or as a
//     360° sweep around the centre; fillAmount is ignored by the other types.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    // Resources::Load<Sprite>(path); a missing sprite leaves a flat image (and one log line).
    void SetSprite(const std::string& resourcePath);

    Type type() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _clockwise; }
    void SetFillClockwise(bool on) { _clockwise = on; }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }

    // Sizes the rect to the sprite's pixels (at the reference pixels per unit).
    void SetNativeSize();

    void Populate(DrawList& list, const DrawContext& context) override;

    std::string TypeName() const override { return "Image"; }

private:
    float ReferencePixelsPerUnit() const;
    Rect UvRect() const;

    std::shared_ptr<const Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _clockwise = true;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

} // namespace Engine
