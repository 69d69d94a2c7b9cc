#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Transform;
class Scene;

// A named node of the scene: a tag, a layer (0..31), an active flag and an ordered list of
// components, the first of which is always its Transform. The scene owns every GameObject;
// everyone else holds a Ref. Create objects with GameObject::Create (or Instantiate a template).
class GameObject : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new root object in the active scene, active, with only its Transform.
    static GameObject* Create(const std::string& name = "GameObject");
    // The first active object with this name in scene order, or a path "Root/Child/Leaf".
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    // Deactivating calls OnDisable on the live components below and stops their coroutines;
    // activating calls Awake (the first time) and OnEnable.
    void SetActive(bool active);

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    // Adds a component of type T. On an active object outside scene building, T's Awake and
    // OnEnable run inside this call; Start comes before its first Update.
    template <typename T, typename... Args> T* AddComponent(Args&&... args);

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    // GetComponents, appended to `out`.
    template <typename T> void AppendComponents(std::vector<T*>& out) const;
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then each parent up to the root.
    template <typename T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    bool IsDestroyPending() const { return _destroyPending; }
    // How many components with a draw role this object and its descendants hold (inactive ones
    // included): the render list skips a subtree without any.
    std::uint32_t DrawnInSubtree() const { return _drawnBelow; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    friend class Prefabs;

    GameObject(Scene* scene, std::string name);
    Component* AddComponentInternal(std::unique_ptr<Component> component, Component::Cloner cloner);
    template <typename T> static std::unique_ptr<Component> CloneAs(const Component& c);
    void CollectDepthFirst(std::vector<GameObject*>& out, bool includeInactive) const;
    void CollectBelow(std::vector<GameObject*>& out, bool includeInactive) const;
    template <typename T> static constexpr std::size_t FirstCandidate();

    Scene* _scene = nullptr;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _appliedActive = false; // the activation state the engine has delivered callbacks for
    bool _destroyPending = false;
    bool _destroyed = false;
    bool _inBuild = false;         // built inside an open Scene::BuildScope, not yet activated
    std::size_t _storageIndex = 0; // place in the scene's owning list
    // Components on the scene's kept list and components with a draw role, in this subtree.
    std::uint32_t _keptBelow = 0;
    std::uint32_t _drawnBelow = 0;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

template <typename T> std::unique_ptr<Component> GameObject::CloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
    } else {
        (void)c;
        return nullptr;
    }
}

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_roles = static_cast<std::uint8_t>(component->_roles | Component::FrameRolesOf<T>());
    return static_cast<T*>(AddComponentInternal(std::move(component), &GameObject::CloneAs<T>));
}

// [0] is always the Transform; a type the Transform cannot be need not ask it.
template <typename T> constexpr std::size_t GameObject::FirstCandidate() {
    return std::is_base_of_v<T, Transform> ? 0 : 1;
}

template <typename T> T* GameObject::GetComponent() const {
    for (std::size_t i = FirstCandidate<T>(); i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <typename T> void GameObject::AppendComponents(std::vector<T*>& out) const {
    for (std::size_t i = FirstCandidate<T>(); i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
}

template <typename T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    AppendComponents<T>(out);
    return out;
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectDepthFirst(objects, includeInactive);
    for (GameObject* go : objects) {
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectDepthFirst(objects, includeInactive);
    std::vector<T*> out;
    for (GameObject* go : objects)
        go->AppendComponents<T>(out);
    return out;
}

// Component's lookups forward to its object.
template <typename T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

} // namespace Engine

// GetComponentInParent needs the whole Transform; its body is at the end of Transform.h.
#include "platform/core/Transform.h"
