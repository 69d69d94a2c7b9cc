#pragma once

#include "platform/core/CoroutineScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Owns every GameObject of one loaded scene and delivers the lifecycle calls in the engine's
// order. Changes made while the scene is being walked are safe: destruction is deferred to the
// end of the frame (Destroy) or, for DestroyImmediate, the callbacks run at once and the memory
// is released at the end of the frame, so a caller that destroys itself can still return.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that new objects go into (the runtime's current one).
    static Scene* Active();
    static void SetActive(Scene* scene);

    const std::string& name() const { return _name; }

    GameObject* CreateObject(const std::string& name);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    // While a scope is open, objects built inside it get no Awake/OnEnable until the outermost
    // scope closes; then every one of them is activated in hierarchy order. Scene loading and
    // template instantiation use it, so components see their whole tree in Awake.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& _scene;
    };
    bool IsBuilding() const { return _buildDepth > 0; }

    // Every object in scene order: roots in order, each followed by its subtree depth-first.
    std::vector<GameObject*> AllObjects(bool includeInactive = true) const;
    const std::vector<GameObject*>& Roots() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }

    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* go : AllObjects(includeInactive))
            if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* go : AllObjects(includeInactive))
            for (T* t : go->GetComponents<T>())
                out.push_back(t);
        return out;
    }

    // The frame steps the runtime drives.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    // Quit: OnApplicationQuit on every component, then the scene is torn down.
    void RunApplicationQuit();
    // OnDisable then OnDestroy for everything; the scene is empty afterwards.
    void DestroyAll();

    CoroutineScheduler& Coroutines() { return _coroutines; }

    // Bookkeeping called by GameObject and Transform.
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    int RootIndex(const GameObject* object) const;
    void SetRootIndex(GameObject* object, int index);
    void OnHierarchyChanged(GameObject* object);
    void OnActiveChanged(GameObject* object);
    void OnComponentAdded(Component* component);
    void OnComponentEnabledChanged(Component* component);

private:
    void ApplyActivation(GameObject* object);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void CollectLive(std::vector<Ref<Component>>& out) const;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<GameObject>> _builtInScope;
    int _buildDepth = 0;
    CoroutineScheduler _coroutines;
};

// The first (or every) component of type T in the active scene, in scene order.
template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    Scene* s = Scene::Active();
    return s != nullptr ? s->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    Scene* s = Scene::Active();
    return s != nullptr ? s->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

} // namespace Engine
