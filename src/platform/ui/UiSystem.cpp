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

void Walk(Transform* t, DrawContext context, const UiSystem::GraphicVisitor& visit) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->IsDestroyPending()) return;
    for (const auto& c : go->Components()) {
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g != nullptr && g->enabled()) {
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
    if (auto* mask = go->GetComponent<RectMask2D>(); mask != nullptr && mask->enabled()) {
        if (auto* rt = go->GetComponent<RectTransform>()) {
            Rect r = rt->screenRect();
            context.clip = context.clipped ? context.clip.Intersect(r) : r;
            context.clipped = true;
        }
    }
    for (const auto& c : go->Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && g->isActiveAndEnabled())
            visit(*g, context);
    }
    for (Transform* child : t->Children())
        Walk(child, context, visit);
}

void FitBottomUp(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    for (Transform* child : t->Children())
        FitBottomUp(child);
    if (auto* fitter = go->GetComponent<ContentSizeFitter>();
        fitter != nullptr && fitter->isActiveAndEnabled())
        fitter->Fit();
}

void ArrangeTopDown(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    if (auto* rt = go->GetComponent<RectTransform>()) rt->ApplyToTransform();
    if (auto* group = go->GetComponent<LayoutGroup>(); group != nullptr && group->isActiveAndEnabled())
        group->Arrange();
    for (Transform* child : t->Children())
        ArrangeTopDown(child);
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

void UiSystem::ForEachGraphic(const Canvas& canvas, const GraphicVisitor& visit) {
    DrawContext context;
    context.canvas = &canvas;
    context.scale = canvas.scaleFactor();
    Walk(canvas.transform(), context, visit);
}

void UiSystem::ForEachGraphic(const GraphicVisitor& visit) {
    for (Canvas* c : CanvasesInDrawOrder())
        ForEachGraphic(*c, visit);
}

void UiSystem::DrawCanvas(const Canvas& canvas, DrawList& list) {
    ForEachGraphic(canvas, [&list](Graphic& g, const DrawContext& context) {
        // Wholly outside the masks above it a graphic shows nothing: a long scroll list fills
        // quads only for the rows in view.
        if (context.clipped)
            if (const RectTransform* rt = g.rectTransform();
                rt != nullptr && !context.clip.Overlaps(rt->screenRect()))
                return;
        g.Populate(list, context);
    });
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
        ArrangeTopDown(c->transform());
    }
}

} // namespace Engine
