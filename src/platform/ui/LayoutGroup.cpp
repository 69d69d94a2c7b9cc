/*
 * Gives layout groups their shared steps: collecting the children to place, asking one for its
 * size, and writing a computed slot to the child as a top-left point anchor.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKinds.h"

namespace Engine {

Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
    GameObject* go = child.gameObject();
    // Asked before the text, so an object with both reports its group's size.
    if (auto* group = go->GetComponent<LayoutGroup>(); group != nullptr && group->isActiveAndEnabled())
        return group->PreferredSize();
    if (auto* text = go->GetComponent<Text>(); text != nullptr && text->isActiveAndEnabled())
        return {text->preferredWidth(), text->preferredHeight()};
    return child.rect().size();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->Children()) {
        GameObject* go = t->gameObject();
        if (!go->activeSelf() || go->IsDestroyPending()) continue;
        if (auto* rt = static_cast<RectTransform*>(UiKinds::First(*go, UiKinds::Rect))) out.push_back(rt);
    }
    return out;
}

RectTransform* LayoutGroup::OwnRect() const {
    return GetComponent<RectTransform>();
}

void LayoutGroup::Place(RectTransform& child, const Rect& own, float x, float yDown, float width,
                        float height) {
    // Position means the pivot's, with y pointing up: a 100×40 child with pivot (0.5, 0.5) at x
    // 10, yDown 20 gets (60, -40).
    Vector2 pivot = child.pivot();
    child.SetPointAnchorIn(own, {0, 1}, {width, height},
                           {x + pivot.x * width, -(yDown + (1 - pivot.y) * height)});
}

} // namespace Engine
