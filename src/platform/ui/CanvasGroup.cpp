/*
 * Combines the canvas groups on an object and its ancestors into one alpha and two yes-or-no
 * answers, climbing parent by parent on each query with nothing cached.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace Engine {

void CanvasGroup::SetAlpha(float a) {
    _alpha = Mathf::Clamp01(a);
}

namespace {
template <typename F> void ForEachGroupUp(const GameObject* object, F&& visit) {
    for (Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // The ignoring group has its own say first; then the whole climb ends. The visitor
            // ends it too by returning false.
            if (!visit(*g) || g->ignoreParentGroups()) return;
        }
    }
}
} // namespace

float CanvasGroup::AlphaAt(const GameObject* object) {
    float a = 1.0f;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool on = true;
    // The assignment's value is also the visitor's answer, so the first false stops the climb and
    // stays the result.
    ForEachGroupUp(object, [&](const CanvasGroup& g) { return on = g.interactable(); });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool on = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { return on = g.blocksRaycasts(); });
    return on;
}

} // namespace Engine
