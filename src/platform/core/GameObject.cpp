/*
 * Creates objects through the active scene, finds them by name, path or tag, and gathers subtrees
 * for the component lookups. The searches walk the list the active scene returns, skip objects
 * already marked destroyed, and come back empty when no scene is active. Changes to an object's
 * own state are stored first and then reported to its scene, so the scene sees the new state.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Engine {

// The Transform is attached by hand, without the OnComponentAdded call that other components get.
// It must stay first in the list: FirstCandidate starts at index 1 for types a Transform cannot
// be.
GameObject::GameObject(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->_gameObject = this;
    t->_cloner = &GameObject::CloneAs<Transform>;
    _transform = t.get();
    _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
    Scene* scene = Scene::Active();
    if (scene == nullptr) {
        Debug::LogError("GameObject '" + name + "' created with no scene loaded");
        return nullptr;
    }
    return scene->CreateObject(name);
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    Scene* scene = Scene::Active();
    if (scene == nullptr) return nullptr;
    // "Root/Child/Leaf" splits into "Root" and "Child/Leaf". Without a slash, find gives npos and
    // substr keeps the whole name.
    std::size_t slash = nameOrPath.find('/');
    std::string first = nameOrPath.substr(0, slash);
    for (GameObject* go : scene->AllObjects(false)) {
        if (go->_destroyed || go->name() != first) continue;
        if (slash == std::string::npos) return go;
        // A missing or inactive match does not end the search, since a later object with the same
        // first name may still lead to an active one.
        if (Transform* t = go->transform()->Find(nameOrPath.substr(slash + 1))) {
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    Scene* scene = Scene::Active();
    if (scene == nullptr) return nullptr;
    for (GameObject* go : scene->AllObjects(false))
        if (!go->_destroyed && go->_tag == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    Scene* scene = Scene::Active();
    if (scene == nullptr) return out;
    for (GameObject* go : scene->AllObjects(false))
        if (!go->_destroyed && go->_tag == tag) out.push_back(go);
    return out;
}

void GameObject::SetLayer(int layer) {
    // A layer out of range is logged and the old one kept.
    if (layer < 0 || layer > 31) {
        Debug::LogError("Layer " + std::to_string(layer) + " is outside 0..31 for '" + _name + "'");
        return;
    }
    _layer = layer;
}

// Walks up to the root; one inactive ancestor is enough to make the object inactive.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t != nullptr; t = t->parent())
        if (!t->gameObject()->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again must not notify the scene.
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (_scene != nullptr) _scene->OnActiveChanged(this);
}

Component* GameObject::AddComponentInternal(std::unique_ptr<Component> component, Component::Cloner cloner) {
    Component* raw = component.get();
    // Owner and cloner are set before the scene hears of the component. The raw pointer stays
    // valid because moving the unique_ptr into the list does not move the component itself.
    raw->_gameObject = this;
    raw->_cloner = cloner;
    _components.push_back(std::move(component));
    if (_scene != nullptr) _scene->OnComponentAdded(raw);
    return raw;
}

// Checks the ancestors once for the whole walk, so that CollectBelow needs only each child's own
// flag.
void GameObject::CollectDepthFirst(std::vector<GameObject*>& out, bool includeInactive) const {
    if (_destroyed) return;
    if (!includeInactive && !activeInHierarchy()) return;
    CollectBelow(out, includeInactive);
}

// This object and its subtree, this object known to be active in the hierarchy (or inactive ones
// asked for): below it, active in the hierarchy is active itself.
void GameObject::CollectBelow(std::vector<GameObject*>& out, bool includeInactive) const {
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* child : _transform->Children()) {
        const GameObject* go = child->gameObject();
        // Skipping a child skips its whole subtree, even descendants whose own flag is on.
        if (go->_destroyed || (!includeInactive && !go->_activeSelf)) continue;
        go->CollectBelow(out, includeInactive);
    }
}

} // namespace Engine
