#include "platform/ui/UiSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiSceneDescribers.h"

#include <algorithm>

namespace Engine {

namespace {

std::weak_ptr<UiSystem> g_current;

// The hooks own the system: it ends with the runtime's hooks, so a new runtime (a new test)
// always starts with fresh pointer state.
struct FrameHook {
    std::shared_ptr<UiSystem> system;
    std::function<void()> previous;
    bool layout = false;
    void operator()() const {
        if (layout)
            UiSystem::Layout();
        else
            system->events().Process();
        if (previous) previous();
    }
};

// Where an object sits on its canvas: its rect and the matrix from its local space to the
// canvas. Each child's is its parent's times its own local matrix, so the walks never climb
// back up to the canvas for every object.
struct Placement {
    Rect rect;
    Transform::Affine toCanvas;
};

Placement PlacementOf(const RectTransform& rt, const Placement* parent) {
    // Without the parent's (the walk's first rect, or a parent that is no rect) the rect answers
    // for itself.
    if (parent == nullptr) return {rt.rect(), rt.CanvasMatrix()};
    return {rt.rectIn(parent->rect), parent->toCanvas * rt.transform()->LocalMatrix()};
}

Rect ScreenBounds(const Placement& p, float scale) {
    const Rect& r = p.rect;
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector3 q = p.toCanvas.Apply({corners[i].x, corners[i].y, 0});
        const float x = q.x * scale, y = q.y * scale;
        if (i == 0 || x < x0) x0 = x;
        if (i == 0 || x > x1) x1 = x;
        if (i == 0 || y < y0) y0 = y;
        if (i == 0 || y > y1) y1 = y;
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// `cull`: a drawing walk, which passes by a mask that lies wholly outside the clip above it, with
// everything below (all of it would be clipped away); the other walks see every graphic.
void Walk(Transform* t, DrawContext context, const Placement* parent, const UiSystem::GraphicVisitor& visit,
          bool cull) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->IsDestroyPending()) return;
    const auto& components = go->Components();
    RectTransform* rt = nullptr;
    RectMask2D* mask = nullptr;
    std::size_t firstGraphic = 0; // objects mostly hold one graphic at most: no second look for it
    for (std::size_t i = 1; i < components.size(); ++i) {
        Component* c = components[i].get();
        const std::uint8_t kind = UiKinds::Of(*c);
        if (kind == UiKinds::None || !c->IsAlive()) continue;
        if ((kind & UiKinds::Rect) != 0 && rt == nullptr) rt = static_cast<RectTransform*>(c);
        if ((kind & UiKinds::Mask) != 0 && mask == nullptr) mask = static_cast<RectMask2D*>(c);
        if ((kind & UiKinds::Graphic) != 0 && firstGraphic == 0) firstGraphic = i;
        if ((kind & UiKinds::CanvasGroup) != 0) {
            auto* g = static_cast<CanvasGroup*>(c);
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups()) {
                context.alpha = g->alpha();
                context.interactable = g->interactable();
                context.blocksRaycasts = g->blocksRaycasts();
            } else {
                context.alpha *= g->alpha();
                context.interactable = context.interactable && g->interactable();
                context.blocksRaycasts = context.blocksRaycasts && g->blocksRaycasts();
            }
        }
    }
    Placement placement;
    if (rt != nullptr) placement = PlacementOf(*rt, parent);
    if (mask != nullptr && mask->enabled() && rt != nullptr) {
        // The clip goes into every quad below, so it is the rect's own exact answer.
        Rect r = rt->screenRect();
        if (cull && context.clipped && !context.clip.Overlaps(r)) return;
        context.clip = context.clipped ? context.clip.Intersect(r) : r;
        context.clipped = true;
    }
    if (firstGraphic != 0) {
        context.placed = rt != nullptr;
        if (context.placed && context.clipped) context.bounds = ScreenBounds(placement, context.scale);
        for (std::size_t i = firstGraphic; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (i != firstGraphic && (UiKinds::Of(*c) & UiKinds::Graphic) == 0) continue;
            if (auto* g = static_cast<Graphic*>(c); g->isActiveAndEnabled()) visit(*g, context);
        }
        context.placed = false;
    }
    for (Transform* child : t->Children())
        Walk(child, context, rt != nullptr ? &placement : nullptr, visit, cull);
}

void FitBottomUp(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    for (Transform* child : t->Children())
        FitBottomUp(child);
    if (auto* fitter = static_cast<ContentSizeFitter*>(UiKinds::First(*go, UiKinds::SizeFitter));
        fitter != nullptr && fitter->isActiveAndEnabled())
        fitter->Fit();
}

// The object's first live rect and first live layout group, in one look at its components.
void RectAndGroup(const GameObject& go, RectTransform*& rect, LayoutGroup*& group) {
    rect = nullptr;
    group = nullptr;
    const auto& components = go.Components();
    for (std::size_t i = 1; i < components.size(); ++i) {
        Component* c = components[i].get();
        const std::uint8_t kind = UiKinds::Of(*c);
        if ((kind & (UiKinds::Rect | UiKinds::LayoutGroup)) == 0 || !c->IsAlive()) continue;
        if ((kind & UiKinds::Rect) != 0 && rect == nullptr) rect = static_cast<RectTransform*>(c);
        if ((kind & UiKinds::LayoutGroup) != 0 && group == nullptr) group = static_cast<LayoutGroup*>(c);
    }
}

// Each rect is placed in its parent's rect, which the pass carries down instead of asking every
// rect to climb to the canvas for it.
void ArrangeTopDown(Transform* t, const Rect* parentRect) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    Rect own;
    const Rect* ownKnown = nullptr;
    RectTransform* rt = nullptr;
    LayoutGroup* group = nullptr;
    RectAndGroup(*go, rt, group);
    if (rt != nullptr) {
        if (parentRect != nullptr) {
            rt->ApplyToTransformIn(*parentRect);
            own = rt->rectIn(*parentRect);
        } else {
            rt->ApplyToTransform();
            own = rt->rect();
        }
        ownKnown = &own;
    }
    if (group != nullptr && group->isActiveAndEnabled()) group->Arrange();
    for (Transform* child : t->Children())
        ArrangeTopDown(child, ownKnown);
}

} // namespace

UiSystem& UiSystem::Current() {
    if (auto s = g_current.lock()) return *s;
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        static UiSystem detached;
        return detached;
    }
    auto system = std::make_shared<UiSystem>();
    Runtime::Hooks& hooks = runtime->hooks();
    hooks.beforeUpdate = FrameHook{system, std::move(hooks.beforeUpdate), false};
    hooks.afterLate = FrameHook{system, std::move(hooks.afterLate), true};
    system->_overlay = RenderPipeline::AddOverlay([](DrawList& list) { UiSystem::DrawAll(list); });
    UiSceneDescribers::Register();
    g_current = system;
    return *system;
}

void UiSystem::Register(Canvas* canvas) {
    for (const Ref<Canvas>& c : _canvases)
        if (c == canvas) return;
    _canvases.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    _canvases.erase(std::remove_if(_canvases.begin(), _canvases.end(),
                                   [canvas](const Ref<Canvas>& c) { return !c || c == canvas; }),
                    _canvases.end());
}

namespace {
// Sibling indices from the root down: comparing them orders objects as the scene does.
std::vector<int> ScenePath(const Transform* t) {
    std::vector<int> path;
    for (; t != nullptr; t = t->parent())
        path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}
} // namespace

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Entry> entries;
    for (const Ref<Canvas>& ref : Current()._canvases) {
        Canvas* c = ref.Get();
        if (c != nullptr && c->isActiveAndEnabled() && c->isRootCanvas() &&
            c->gameObject()->scene() == Scene::Active())
            entries.push_back({c, ScenePath(c->transform())});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries)
        out.push_back(e.canvas);
    return out;
}

namespace {
void WalkCanvas(const Canvas& canvas, const UiSystem::GraphicVisitor& visit, bool cull) {
    DrawContext context;
    context.canvas = &canvas;
    context.scale = canvas.scaleFactor();
    Walk(canvas.transform(), context, nullptr, visit, cull);
}
} // namespace

void UiSystem::ForEachGraphic(const Canvas& canvas, const GraphicVisitor& visit) {
    WalkCanvas(canvas, visit, false);
}

void UiSystem::ForEachGraphic(const GraphicVisitor& visit) {
    for (Canvas* c : CanvasesInDrawOrder())
        ForEachGraphic(*c, visit);
}

void UiSystem::DrawCanvas(const Canvas& canvas, DrawList& list) {
    WalkCanvas(
        canvas,
        [&list](Graphic& g, const DrawContext& context) {
            // Wholly outside the masks above it a graphic shows nothing: a long scroll list fills
            // quads only for the rows in view.
            if (context.clipped) {
                const RectTransform* rt = context.placed ? nullptr : g.rectTransform();
                if (context.placed ? !context.clip.Overlaps(context.bounds)
                                   : rt != nullptr && !context.clip.Overlaps(rt->screenRect()))
                    return;
            }
            g.Populate(list, context);
        },
        true);
}

void UiSystem::DrawAll(DrawList& list) {
    for (Canvas* c : CanvasesInDrawOrder())
        DrawCanvas(*c, list);
}

Graphic* UiSystem::Raycast(Vector2 screenPoint, DrawContext* contextOut) {
    Graphic* top = nullptr;
    ForEachGraphic([&](Graphic& g, const DrawContext& context) {
        if (!g.raycastTarget() || !context.blocksRaycasts) return;
        if (!g.HitTest(screenPoint, context)) return;
        top = &g; // later in draw order is on top
        if (contextOut != nullptr) *contextOut = context;
    });
    return top;
}

void UiSystem::Layout() {
    for (Canvas* c : CanvasesInDrawOrder()) {
        FitBottomUp(c->transform());
        ArrangeTopDown(c->transform(), nullptr);
    }
}

} // namespace Engine
