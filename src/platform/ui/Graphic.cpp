#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/RectTransform.h"

#include <unordered_set>

namespace Engine {

namespace {
// A kept frame (the null backend's last one) may outlive the object that drew into it, so the
// quads point at interned copies of the names.
const char* InternName(const std::string& name) {
    static std::unordered_set<std::string> names;
    return names.insert(name).first->c_str();
}
} // namespace

void Graphic::Awake() {
    if (GetComponent<RectTransform>() == nullptr) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    // A copy (Instantiate of a live tree) arrives with the original's handle.
    if (!_rect || _rect->gameObject() != gameObject()) _rect = GetComponent<RectTransform>();
    return _rect.Get();
}

Color Graphic::DrawColor(const DrawContext& context) const {
    Color c = _color * _tint;
    c.a *= context.alpha;
    return c;
}

bool Graphic::HitTest(Vector2 screenPoint, const DrawContext& context) const {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return false;
    if (context.clipped && !context.clip.Contains(screenPoint)) return false;
    // Collapsed to a line or a point it covers nothing; its matrix has no inverse to map the
    // touch back with.
    const Transform::Affine toCanvas = rt->CanvasMatrix();
    if (toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c == 0.0f) return false;
    Vector2 local = rt->CanvasToLocal(screenPoint / context.scale);
    return rt->rect().Contains(local);
}

void Graphic::EmitQuad(DrawList& list, const DrawContext& context, const Transform::Affine& toCanvas,
                       const Vector2 (&local)[4], const Vector2 (&uv)[4],
                       std::shared_ptr<const Texture> texture, Color color) const {
    DrawQuad& q = list.Add();
    q.texture = std::move(texture);
    for (int i = 0; i < 4; ++i) {
        Vector3 p = toCanvas.Apply({local[i].x, local[i].y, 0});
        q.corners[i] = Vector2(p.x, p.y) * context.scale;
        q.uv[i] = uv[i];
    }
    q.color = color;
    q.clipped = context.clipped;
    q.clip = context.clip;
    if (_sourceName == nullptr || gameObject()->name() != _sourceName)
        _sourceName = InternName(gameObject()->name());
    q.source = _sourceName;
}

void Graphic::EmitRect(DrawList& list, const DrawContext& context, const Transform::Affine& toCanvas,
                       Rect local, Rect uv, std::shared_ptr<const Texture> texture, Color color) const {
    const Vector2 corners[4] = {{local.xMin(), local.yMin()},
                                {local.xMax(), local.yMin()},
                                {local.xMax(), local.yMax()},
                                {local.xMin(), local.yMax()}};
    // uv rects are given with y up like the geometry; DrawQuad's v runs down from the top row.
    const Vector2 uvs[4] = {{uv.xMin(), 1 - uv.yMin()},
                            {uv.xMax(), 1 - uv.yMin()},
                            {uv.xMax(), 1 - uv.yMax()},
                            {uv.xMin(), 1 - uv.yMax()}};
    EmitQuad(list, context, toCanvas, corners, uvs, std::move(texture), color);
}

} // namespace Engine
