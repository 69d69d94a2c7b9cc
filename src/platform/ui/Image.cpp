/*
 * Turns a sprite, or a plain coloured rect when there is none, into quads for the draw list.
 * Populate takes the rect, matrix, colour and uv once, then follows one of three paths: a single
 * quad, a nine-slice grid, or a partial fill that is straight or radial. Straight-edged pieces go
 * through EmitRect with y-up uv, while the radial fan calls EmitQuad directly and flips v itself.
 * Border widths and the native size both convert sprite pixels to canvas units through
 * ReferencePixelsPerUnit.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetSprite(const std::string& resourcePath) {
    _sprite = Resources::Load<Sprite>(resourcePath);
}

// Clamping to 0..1 keeps a straight fill inside the rect and a radial one within a single turn.
void Image::SetFillAmount(float amount) {
    _fillAmount = Mathf::Clamp01(amount);
}

// Falls back to 100 when the image has no rect, no canvas, or a canvas without a scaler.
float Image::ReferencePixelsPerUnit() const {
    RectTransform* rt = rectTransform();
    Canvas* c = rt != nullptr ? rt->canvas() : nullptr;
    CanvasScaler* scaler = c != nullptr ? c->GetComponent<CanvasScaler>() : nullptr;
    return scaler != nullptr ? scaler->referencePixelsPerUnit() : 100.0f;
}

// The sprite's part of its texture as fractions, or the full 0..1 square without a sprite or
// texture. Texture sizes are raised to at least 1 so the division holds.
Rect Image::UvRect() const {
    if (!_sprite || !_sprite->texture()) return {0, 0, 1, 1};
    const Texture& t = *_sprite->texture();
    float w = static_cast<float>(std::max(t.width(), 1)), h = static_cast<float>(std::max(t.height(), 1));
    const Rect& r = _sprite->rect();
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !_sprite) return;
    // At 100 reference pixels per unit, a sprite of 50 pixels per unit gets k = 2, so 64 pixels
    // become 128 canvas units.
    float k = ReferencePixelsPerUnit() / _sprite->pixelsPerUnit();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, _sprite->rect().width * k);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, _sprite->rect().height * k);
}

void Image::Populate(DrawList& list, const DrawContext& context) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    Rect r = rt->rect();
    // An empty rect draws nothing, and the divisions by width and height further down rely on
    // this.
    if (r.width <= 0 || r.height <= 0) return;
    Transform::Affine m = rt->CanvasMatrix();
    Color col = DrawColor(context);
    std::shared_ptr<const Texture> tex = _sprite ? _sprite->texture() : nullptr;
    Rect uv = UvRect();

    // A sliced image without a sprite or border is drawn as one quad. This also guarantees that
    // the sliced branch below has a sprite to read.
    if (_type == Type::Simple || (_type == Type::Sliced && (!_sprite || _sprite->border().IsZero()))) {
        if (_preserveAspect && _sprite && _sprite->rect().height > 0 && _type == Type::Simple) {
            float aspect = _sprite->rect().width / _sprite->rect().height;
            Vector2 c = r.center();
            // The larger side is cut down and the result stays centred: a 200 by 100 rect with a
            // square sprite draws 100 by 100 in the middle.
            if (r.width / r.height > aspect)
                r = {c.x - r.height * aspect * 0.5f, r.y, r.height * aspect, r.height};
            else
                r = {r.x, c.y - r.width / aspect * 0.5f, r.width, r.width / aspect};
        }
        EmitRect(list, context, m, r, uv, tex, col);
        return;
    }

    if (_type == Type::Sliced) {
        const SpriteBorder& b = _sprite->border();
        float k = ReferencePixelsPerUnit() / _sprite->pixelsPerUnit();
        float l = b.left * k, rr = b.right * k, bt = b.bottom * k, tp = b.top * k;
        // Corners shrink together when the rect is smaller than they are.
        if (l + rr > r.width) {
            // Left and right borders of 30 each in a width of 40 scale by 2/3 to 20 each, leaving
            // the middle column no width.
            float f = r.width / (l + rr);
            l *= f;
            rr *= f;
        }
        if (bt + tp > r.height) {
            float f = r.height / (bt + tp);
            bt *= f;
            tp *= f;
        }
        // Borders are in pixels, so uv needs them divided by the texture's size. Without a
        // texture, uv spans 0..1 and the sprite's own size takes that place.
        float tw = tex ? static_cast<float>(std::max(tex->width(), 1)) : _sprite->rect().width;
        float th = tex ? static_cast<float>(std::max(tex->height(), 1)) : _sprite->rect().height;
        const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + bt, r.yMax() - tp, r.yMax()};
        const float us[4] = {uv.xMin(), uv.xMin() + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
        const float vs[4] = {uv.yMin(), uv.yMin() + b.bottom / th, uv.yMax() - b.top / th, uv.yMax()};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                // Columns or rows without extent, such as a missing border or a squeezed-out
                // middle, add no quad.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                EmitRect(list, context, m, Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                         Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]), tex, col);
            }
        }
        return;
    }

    // Filled.
    float f = _fillAmount;
    if (f <= 0) return;
    if (_fillMethod == FillMethod::Horizontal) {
        // Rect and uv are cut by the same fraction, so the fill uncovers the picture rather than
        // squeezing it.
        float w = r.width * f, uw = uv.width * f;
        if (_fillOrigin == Right)
            EmitRect(list, context, m, {r.xMax() - w, r.y, w, r.height},
                     {uv.xMax() - uw, uv.y, uw, uv.height}, tex, col);
        else
            EmitRect(list, context, m, {r.x, r.y, w, r.height}, {uv.x, uv.y, uw, uv.height}, tex, col);
        return;
    }
    if (_fillMethod == FillMethod::Vertical) {
        float h = r.height * f, uh = uv.height * f;
        if (_fillOrigin == Top)
            EmitRect(list, context, m, {r.x, r.yMax() - h, r.width, h}, {uv.x, uv.yMax() - uh, uv.width, uh},
                     tex, col);
        else
            EmitRect(list, context, m, {r.x, r.y, r.width, h}, {uv.x, uv.y, uv.width, uh}, tex, col);
        return;
    }

    // Radial 360: a fan of triangles from the centre, broken at the rect's corners so each one
    // has a straight outer edge. Angles are taken in the rect mapped to a square.
    const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = startAngles[std::clamp(_fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise fill sweeps negative.
    float sweep = 360.0f * f * (_clockwise ? -1.0f : 1.0f);
    std::vector<float> cuts{start};
    // The nearest corner angle at or below the start; corners lie at 45 degrees plus multiples of
    // 90. A clockwise half fill from 90 begins with 45 here and ends at -90, so the cuts are 90,
    // 45, -45, -90 and make three triangles.
    float corner = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f);
    for (int k = 0; k < 8; ++k) {
        float a =
            _clockwise ? corner - 90.0f * static_cast<float>(k) : corner + 90.0f * static_cast<float>(k + 1);
        bool within = _clockwise ? (a < start && a > start + sweep) : (a > start && a < start + sweep);
        if (within) cuts.push_back(a);
    }
    if (_clockwise) {
        std::sort(cuts.begin(), cuts.end(), std::greater<float>());
    } else {
        std::sort(cuts.begin(), cuts.end());
    }
    cuts.push_back(start + sweep);
    // Pushes a direction out to the edge of the square from -1 to 1 by making its larger component
    // 1; 45 degrees lands on the corner (1, 1).
    auto onSquare = [](float degrees) {
        float rad = degrees * Mathf::Deg2Rad;
        float c = std::cos(rad), s = std::sin(rad);
        float k = 1.0f / std::max(std::fabs(c), std::fabs(s));
        return Vector2(c * k, s * k);
    };
    Vector2 centre = r.center();
    Vector2 half = r.size() * 0.5f;
    Vector2 uvCentre = uv.center();
    Vector2 uvHalf = uv.size() * 0.5f;
    // Stretching the square onto the rect puts its corners on the rect's corners whatever the
    // proportions, which is why the cuts can use fixed angles.
    auto toLocal = [&](Vector2 sq) { return Vector2(centre.x + sq.x * half.x, centre.y + sq.y * half.y); };
    auto toUv = [&](Vector2 sq) {
        // DrawQuad's v runs down from the top row.
        return Vector2(uvCentre.x + sq.x * uvHalf.x, 1.0f - (uvCentre.y + sq.y * uvHalf.y));
    };
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        // A cut that falls almost on its neighbour would give a sliver, so it is skipped.
        if (std::fabs(cuts[i + 1] - cuts[i]) < 1e-4f) continue;
        Vector2 a = onSquare(cuts[i]), b = onSquare(cuts[i + 1]);
        // The last corner is repeated because the draw list takes quads: the fourth point adds no
        // area and leaves a triangle.
        const Vector2 corners[4] = {toLocal({0, 0}), toLocal(a), toLocal(b), toLocal(b)};
        const Vector2 uvs[4] = {toUv({0, 0}), toUv(a), toUv(b), toUv(b)};
        EmitQuad(list, context, m, corners, uvs, tex, col);
    }
}

} // namespace Engine
