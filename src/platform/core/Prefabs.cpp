/*
 * Builds object trees, either by calling the factory registered under a path or by copying a live
 * tree recursively. Both ways run inside a Scene::BuildScope, which holds back Awake and OnEnable
 * until the tree is complete and attached to its parent. They need an active scene and return null
 * without one.
 */
#include "platform/core/Prefabs.h"

#include "platform/core/Debug.h"
#include "platform/core/Scene.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, Prefabs::Factory>& Registry() {
    // Constructed on the first call, so registering from another file's static initialiser works
    // whatever the initialisation order.
    static std::map<std::string, Prefabs::Factory> registry;
    return registry;
}
} // namespace

void Prefabs::Register(const std::string& path, Factory factory) {
    Registry()[path] = std::move(factory);
}
bool Prefabs::Has(const std::string& path) {
    return Registry().count(path) != 0;
}
void Prefabs::Unregister(const std::string& path) {
    Registry().erase(path);
}

GameObject* Prefabs::Instantiate(const std::string& path, Transform* parent, bool worldPositionStays) {
    auto it = Registry().find(path);
    Scene* scene = Scene::Active();
    if (it == Registry().end() || scene == nullptr) {
        Debug::LogError("No template registered at '" + path + "'");
        return nullptr;
    }
    GameObject* go = nullptr;
    {
        // The parent is set before this scope closes, so activation already sees the final place
        // in the hierarchy.
        Scene::BuildScope scope(*scene);
        go = it->second();
        if (go != nullptr && parent != nullptr) go->transform()->SetParent(parent, worldPositionStays);
    }
    return go;
}

GameObject* Prefabs::CopyTree(const GameObject* original) {
    GameObject* copy = GameObject::Create(original->name());
    copy->SetTag(original->tag());
    copy->SetLayer(original->layer());
    Transform* src = original->transform();
    Transform* dst = copy->transform();
    dst->SetLocalPosition(src->localPosition());
    dst->SetLocalEulerZ(src->localEulerZ());
    dst->SetLocalScale(src->localScale());
    for (const auto& c : original->Components()) {
        // Create has already given the copy its Transform, whose local values were copied above.
        if (c.get() == src) continue;
        // A component without a cloner is left out with no log line.
        if (c->_cloner == nullptr) continue;
        std::unique_ptr<Component> clone = c->_cloner(*c);
        if (!clone) {
            Debug::LogError("Component " + c->TypeName() + " of '" + original->name() +
                            "' cannot be copied; the copy goes without it");
            continue;
        }
        // A type's own copy constructor may not pass the roles on through Component's.
        clone->_roles = c->_roles;
        // Scene::OnComponentAdded counts a component by these fields, so they are set before it is
        // added.
        clone->_drawRole = c->_drawRole;
        copy->AddComponentInternal(std::move(clone), c->_cloner);
    }
    for (Transform* child : src->Children()) {
        GameObject* childCopy = CopyTree(child->gameObject());
        // False keeps the child's local values, which were copied relative to its parent.
        childCopy->transform()->SetParent(dst, false);
    }
    copy->SetActive(original->activeSelf());
    return copy;
}

GameObject* Prefabs::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    Scene* scene = Scene::Active();
    if (original == nullptr || scene == nullptr) return nullptr;
    GameObject* go = nullptr;
    {
        Scene::BuildScope scope(*scene);
        go = CopyTree(original);
        if (parent != nullptr) go->transform()->SetParent(parent, worldPositionStays);
    }
    return go;
}

} // namespace Engine
