#pragma once

#include "platform/core/Component.h"

namespace Engine {

class GameObject;

// Fades and locks a whole subtree: alpha multiplies every element below it (nested groups
// multiply), interactable = false makes every widget below inert (they still catch touches), and
// blocksRaycasts = false lets touches pass through the subtree to whatever is under it. A group
// with ignoreParentGroups starts afresh instead of combining with the groups above it.
class CanvasGroup : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    // The combined effect of the enabled groups on an object and above it.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);

    std::string TypeName() const override { return "CanvasGroup"; }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine
