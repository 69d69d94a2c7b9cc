#pragma once

#include "platform/core/CoroutineScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
        T* found = nullptr;
        VisitObjects(includeInactive, [&found](GameObject* go) {
            found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitObjects(includeInactive, [&out](GameObject* go) {
            go->AppendComponents<T>(out);
            return true;
        });
        return out;
    }
    // Calls `visit` on every object in scene order (as AllObjects lists them) until it returns
    // false. The visit must not change the hierarchy.
    template <typename Visit> void VisitObjects(bool includeInactive, Visit&& visit) const {
        std::vector<GameObject*> stack;
        for (auto it = _roots.rbegin(); it != _roots.rend(); ++it)
            stack.push_back(*it);
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            // Below an active root an object is active in the hierarchy when it is active itself.
            if (go->_destroyed || (!includeInactive && !go->_activeSelf)) continue;
            if (!visit(go)) return;
            const auto& children = go->transform()->Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back((*it)->gameObject());
        }
    }

    // The components with a role (see Component::Role) in scene order, inactive and disabled ones
    // included; an entry reads empty once its component is gone. Kept across frames and brought up
    // to date only after components with a role were added or removed or their objects moved.
    const std::vector<Ref<Component>>& KeptComponents();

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
    // The object moved from `oldParent` (null: it was a root) to its current parent.
    void OnParentChanged(GameObject* object, Transform* oldParent);
    void OnSiblingOrderChanged(GameObject* object);
    void OnActiveChanged(GameObject* object);
    void OnComponentAdded(Component* component);
    void OnComponentEnabledChanged(Component* component);

private:
    void ApplyActivation(GameObject* object);
    bool ActivationPending(const GameObject* object);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    // The components whose `role` hook this pass calls: live, started, in scene order.
    void CollectLive(std::vector<Ref<Component>>& out, Component::Role role);
    void RebuildKept();
    // Adds to the subtree counts of `from` and of each of its ancestors.
    static void AddToCounts(GameObject* from, std::int64_t kept, std::int64_t drawn);
    void OnComponentGone(Component* component);

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<GameObject>> _builtInScope;
    std::vector<std::pair<const GameObject*, bool>> _activationScratch;
    std::vector<Ref<Component>> _kept;
    bool _keptStale = false;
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
