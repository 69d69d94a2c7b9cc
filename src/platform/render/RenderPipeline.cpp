#include "platform/render/RenderPipeline.h"

#include "platform/core/Debug.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/BoundsMath.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace Engine {

namespace {

using Affine = Transform::Affine;

struct Item {
    SpriteRenderer* renderer;
    Affine world;
};

struct Visit {
    const Transform* transform;
    Affine parentWorld;
};

struct PipelineState {
    Event<DrawList&> overlays;
    // Working buffers, kept between frames so a steady scene allocates nothing.
    std::vector<Visit> stack;
    std::vector<Item> items;
    std::vector<std::uint64_t> keys;
    std::vector<Rect> masks; // world bounds, scene order
    // Names handed out as DrawQuad::source. A draw list may outlive the object that drew it (the
    // null backend keeps the last frame), so quads point into this pool, never into an object.
    std::unordered_set<std::string> names;
    bool warnedNoCamera = false;
};

PipelineState& State() {
    static PipelineState state;
    return state;
}

// The same map as Transform::LocalMatrix, without the trigonometry for the usual unrotated case.
Affine LocalOf(const Transform* t) {
    Vector3 p = t->localPosition();
    Vector3 s = t->localScale();
    float z = t->localEulerZ();
    Affine m;
    if (z == 0.0f) {
        m.a = s.x;
        m.d = s.y;
    } else {
        float rad = z * Mathf::Deg2Rad;
        float cs = std::cos(rad), sn = std::sin(rad);
        m.a = cs * s.x;
        m.b = sn * s.x;
        m.c = -sn * s.y;
        m.d = cs * s.y;
    }
    m.tx = p.x;
    m.ty = p.y;
    m.tz = p.z;
    m.sz = s.z;
    return m;
}

// Walks the active scene in hierarchy order, collecting live sprite renderers (with their world
// maps) and live masks, then orders the renderers. Returns false without a scene.
bool Gather(PipelineState& s, bool withMasks) {
    s.items.clear();
    s.masks.clear();
    s.keys.clear();
    Scene* scene = Scene::Active();
    if (scene == nullptr) return false;

    s.stack.clear();
    const auto& roots = scene->Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        s.stack.push_back({(*it)->transform(), Affine{}});
    while (!s.stack.empty()) {
        Visit v = s.stack.back();
        s.stack.pop_back();
        const GameObject* go = v.transform->gameObject();
        // Nothing below an inactive object is live, and a subtree without a renderer or a mask
        // (the touch points of a piece, an empty layout) has nothing to give.
        if (!go->activeSelf() || go->DrawnInSubtree() == 0) continue;
        Affine world = v.parentWorld * LocalOf(v.transform);
        const auto& components = go->Components();
        for (std::size_t i = 1; i < components.size(); ++i) { // [0] is the Transform
            Component* c = components[i].get();
            const Component::DrawRole role = c->drawRole();
            if (role == Component::DrawRole::None || !c->isActiveAndEnabled()) continue;
            if (role == Component::DrawRole::Sprite) {
                auto* r = static_cast<SpriteRenderer*>(c);
                if (r->sprite()) s.items.push_back({r, world});
            } else if (withMasks) {
                auto* m = static_cast<SpriteMask*>(c);
                if (m->sprite()) s.masks.push_back(BoundsMath::Transformed(world, m->sprite()->bounds()));
            }
        }
        const auto& children = v.transform->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            s.stack.push_back({*it, world});
    }

    // One 64-bit key per item: the sorting order (offset so negatives sort first) over the
    // hierarchy index. Keys are unique, so the order is total and the sort needs no stability.
    s.keys.reserve(s.items.size());
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        auto order = static_cast<std::uint32_t>(s.items[i].renderer->sortingOrder()) ^ 0x80000000u;
        s.keys.push_back((static_cast<std::uint64_t>(order) << 32) | static_cast<std::uint64_t>(i));
    }
    // Most frames of a calm puzzle change no order: skip the sort when nothing is out of place.
    if (!std::is_sorted(s.keys.begin(), s.keys.end())) std::sort(s.keys.begin(), s.keys.end());
    return true;
}

struct Span {
    float p0, p1; // local coordinates
    float t0, t1; // texture coordinates
};

// Splits [lo, hi] into up to three spans with the borders at their world size, squeezing the
// borders proportionally when the span is shorter than both together.
int Slice(float lo, float hi, float borderLo, float borderHi, float t0, float t1, float tBorderLo,
          float tBorderHi, Span* out) {
    float length = hi - lo;
    if (borderLo + borderHi > length && borderLo + borderHi > 0.0f) {
        float k = length / (borderLo + borderHi);
        borderLo *= k;
        borderHi *= k;
    }
    float cuts[4] = {lo, lo + borderLo, hi - borderHi, hi};
    float tex[4] = {t0, t0 + tBorderLo, t1 - tBorderHi, t1};
    // Slices thinner than rounding noise are left out rather than drawn as slivers.
    const float epsilon = 1e-5f * std::max(1.0f, std::fabs(lo) + std::fabs(hi));
    int n = 0;
    for (int i = 0; i < 3; ++i)
        if (cuts[i + 1] - cuts[i] > epsilon) out[n++] = {cuts[i], cuts[i + 1], tex[i], tex[i + 1]};
    return n;
}

void Flip(Span* spans, int n) {
    for (int i = 0; i < n; ++i) {
        std::swap(spans[i].p0, spans[i].p1);
        spans[i].p0 = -spans[i].p0;
        spans[i].p1 = -spans[i].p1;
        std::swap(spans[i].t0, spans[i].t1);
    }
}

void EmitItem(const Item& item, const char* source, const Affine& toScreen, bool clipped, const Rect& clip,
              DrawList& out) {
    SpriteRenderer* r = item.renderer;
    const Sprite& sprite = *r->sprite();
    const Rect& sr = sprite.rect();
    const std::shared_ptr<const Texture>& texture = sprite.texture();
    // A flat sprite (no texture) takes the whole unit square of uvs; the backend ignores them.
    const bool textured = texture && texture->width() > 0 && texture->height() > 0;
    const float texW = textured ? static_cast<float>(texture->width()) : 1.0f;
    const float texH = textured ? static_cast<float>(texture->height()) : 1.0f;

    // u grows right; v is 0 at the texture's top row while the rect's y grows up.
    float u0 = textured ? sr.xMin() / texW : 0.0f, u1 = textured ? sr.xMax() / texW : 1.0f;
    float vBottom = textured ? 1.0f - sr.yMin() / texH : 1.0f,
          vTop = textured ? 1.0f - sr.yMax() / texH : 0.0f;

    Span cols[3], rows[3];
    int nc = 0, nr = 0;
    Vector2 pivot = sprite.pivot();
    if (r->drawMode() == SpriteDrawMode::Sliced) {
        Vector2 size = r->size();
        float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
        const SpriteBorder& b = sprite.border();
        float ppu = sprite.pixelsPerUnit();
        nc = Slice(x0, x0 + size.x, b.left / ppu, b.right / ppu, u0, u1, textured ? b.left / texW : 0.0f,
                   textured ? b.right / texW : 0.0f, cols);
        nr = Slice(y0, y0 + size.y, b.bottom / ppu, b.top / ppu, vBottom, vTop,
                   textured ? -b.bottom / texH : 0.0f, textured ? -b.top / texH : 0.0f, rows);
    } else {
        Rect local = sprite.bounds();
        if (local.width > 0.0f) cols[nc++] = {local.xMin(), local.xMax(), u0, u1};
        if (local.height > 0.0f) rows[nr++] = {local.yMin(), local.yMax(), vBottom, vTop};
    }
    if (r->flipX()) Flip(cols, nc);
    if (r->flipY()) Flip(rows, nr);

    Affine m = toScreen * item.world;
    Color color = r->color();
    for (int j = 0; j < nr; ++j) {
        for (int i = 0; i < nc; ++i) {
            const Span& cx = cols[i];
            const Span& cy = rows[j];
            DrawQuad& q = out.Add();
            q.texture = texture;
            const float xs[4] = {cx.p0, cx.p1, cx.p1, cx.p0};
            const float ys[4] = {cy.p0, cy.p0, cy.p1, cy.p1};
            for (int k = 0; k < 4; ++k)
                q.corners[k] = {m.a * xs[k] + m.c * ys[k] + m.tx, m.b * xs[k] + m.d * ys[k] + m.ty};
            q.uv[0] = {cx.t0, cy.t0};
            q.uv[1] = {cx.t1, cy.t0};
            q.uv[2] = {cx.t1, cy.t1};
            q.uv[3] = {cx.t0, cy.t1};
            q.color = color;
            q.clipped = clipped;
            q.clip = clip;
            q.source = source;
        }
    }
}

} // namespace

const char* RenderPipeline::InternSourceName(SpriteRenderer& r) {
    const std::string& name = r.gameObject()->name();
    if (r._sourceName == nullptr || *r._sourceName != name)
        r._sourceName = &*State().names.insert(name).first;
    return r._sourceName->c_str();
}

Subscription RenderPipeline::AddOverlay(Overlay overlay) {
    return State().overlays.Subscribe(std::move(overlay));
}

std::size_t RenderPipeline::OverlayCount() {
    return State().overlays.SubscriberCount();
}

void RenderPipeline::BuildFrame(DrawList& out) {
    PipelineState& s = State();
    out.Clear();
    out.clearColor = Color::Black();
    Camera* camera = Camera::main();
    if (camera == nullptr) {
        if (!s.warnedNoCamera && Scene::Active() != nullptr && Scene::Active()->ObjectCount() > 0) {
            s.warnedNoCamera = true;
            Debug::LogWarning("RenderPipeline: the scene has no camera; world sprites are not drawn");
        }
    } else if (Gather(s, true)) {
        out.clearColor = camera->backgroundColor();
        float ppu = camera->PixelsPerUnit();
        Vector3 eye = camera->transform()->position();
        Affine toScreen;
        toScreen.a = ppu;
        toScreen.d = ppu;
        toScreen.tx = 0.5f * static_cast<float>(Screen::width()) - eye.x * ppu;
        toScreen.ty = 0.5f * static_cast<float>(Screen::height()) - eye.y * ppu;

        for (std::uint64_t key : s.keys) {
            const Item& item = s.items[static_cast<std::size_t>(key & 0xFFFFFFFFu)];
            bool clipped = false;
            Rect clip;
            if (item.renderer->maskInteraction() == SpriteMaskInteraction::VisibleInsideMask) {
                Rect box = BoundsMath::Transformed(item.world, item.renderer->localBounds());
                const Rect* mask = nullptr;
                for (const Rect& mb : s.masks)
                    if (mb.width > 0.0f && mb.height > 0.0f && mb.Overlaps(box)) {
                        mask = &mb;
                        break;
                    }
                if (mask == nullptr) continue; // outside every mask: nothing shows
                clipped = true;
                clip = BoundsMath::Transformed(toScreen, *mask);
            }
            EmitItem(item, InternSourceName(*item.renderer), toScreen, clipped, clip, out);
        }
    }
    s.overlays.Raise(out);
}

void RenderPipeline::CollectDrawOrder(std::vector<SpriteRenderer*>& out) {
    PipelineState& s = State();
    out.clear();
    if (!Gather(s, false)) return;
    out.reserve(s.keys.size());
    for (std::uint64_t key : s.keys)
        out.push_back(s.items[static_cast<std::size_t>(key & 0xFFFFFFFFu)].renderer);
}

} // namespace Engine
