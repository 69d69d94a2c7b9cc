/*
 * Owns a scene's objects and drives their life cycle: creation, activation, the per-frame
 * callbacks and destruction. Callbacks may create, disable or destroy anything, so the loops that
 * make them work on copied lists of Ref handles and check the handles again before use. Objects
 * made inside a BuildScope stay asleep until the outermost scope closes. Per-object counts of
 * components with roles let the frame steps skip subtrees that hold none. Destroyed objects wait
 * in graveyards, so raw pointers still on the call stack stay valid until FlushDestroyed or
 * DestroyAll frees them.
 */
#include "platform/core/Scene.h"

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace Engine {

namespace {
Scene* g_active = nullptr;
}

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    DestroyAll();
    // Another scene may already be the active one, and its pointer must survive this destructor.
    if (g_active == this) g_active = nullptr;
}

Scene* Scene::Active() {
    return g_active;
}
void Scene::SetActive(Scene* scene) {
    g_active = scene;
}

GameObject* Scene::CreateObject(const std::string& name) {
    std::unique_ptr<GameObject> go(new GameObject(this, name));
    GameObject* raw = go.get();
    // Lets DestroyObjectNow find the object's slot without a search; it has to be kept right
    // whenever an object moves within _objects.
    raw->_storageIndex = _objects.size();
    _objects.push_back(std::move(go));
    _roots.push_back(raw);
    // Within a build scope the object is marked and remembered, and the scope's end activates it.
    // The mark makes ApplyActivation and OnComponentAdded pass over it until then.
    if (_buildDepth > 0) {
        raw->_inBuild = true;
        _builtInScope.emplace_back(raw);
    } else {
        raw->_appliedActive = true; // only a Transform so far: nothing to call
    }
    return raw;
}

// --- building ---------------------------------------------------------------------------------

Scene::BuildScope::BuildScope(Scene& scene) : _scene(scene) {
    ++_scene._buildDepth;
}

Scene::BuildScope::~BuildScope() {
    // Scopes nest, for instance when a scene builder instantiates a template. An inner scope just
    // lowers the depth and leaves its objects to the outermost one.
    if (--_scene._buildDepth > 0) return;
    std::vector<Ref<GameObject>> built;
    // The list is taken out first, because the Awake calls below may open a new scope that fills
    // and empties it again.
    built.swap(_scene._builtInScope);
    // Activate each built subtree from its topmost built object, in creation order, so a
    // template's root and its children wake up together in hierarchy order.
    std::vector<GameObject*> tops;
    for (const auto& ref : built) {
        GameObject* go = ref.Get();
        if (go == nullptr || go->_destroyed) continue;
        GameObject* top = go;
        // The walk goes on to the root instead of stopping at the first unmarked parent. With a
        // built A above an older B above a built C, the top for C is A, so C is not activated a
        // second time on its own.
        for (Transform* p = go->transform()->parent(); p != nullptr; p = p->parent())
            if (p->gameObject()->_inBuild) top = p->gameObject();
        if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
    }
    // ApplyActivation turns back at marked objects, so all marks have to be gone before the first
    // tree is activated.
    for (const auto& ref : built)
        if (GameObject* go = ref.Get()) go->_inBuild = false;
    // Roots first in scene order, so an initial scene wakes in the order it is laid out.
    std::stable_sort(tops.begin(), tops.end(), [&](GameObject* a, GameObject* b) {
        bool ra = a->transform()->parent() == nullptr, rb = b->transform()->parent() == nullptr;
        if (ra && rb) return _scene.RootIndex(a) < _scene.RootIndex(b);
        return false;
    });
    // Waking one tree may destroy another that is still to come, so the raw pointers give way to
    // handles here.
    std::vector<Ref<GameObject>> topRefs(tops.begin(), tops.end());
    for (const auto& ref : topRefs)
        if (GameObject* go = ref.Get()) _scene.ApplyActivation(go);
}

// --- activation -------------------------------------------------------------------------------

void Scene::ActivateComponent(Component* c) {
    Ref<Component> ref(c);
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
        if (!ref || c->_destroyed) return;
    }
    // Tested after Awake, which may have disabled the component or deactivated its object.
    if (c->_enabled && !c->_live && c->_gameObject->_appliedActive) {
        // Set before the callback, so a nested activation from inside OnEnable does not call
        // OnEnable again.
        c->_live = true;
        c->OnEnable();
        if (!ref || c->_destroyed) return;
        // A component switched off and on before its Start is queued twice; RunPendingStarts skips
        // the second entry because _started is set by then.
        if (!c->_started) _pendingStart.push_back(ref);
    }
}

void Scene::DeactivateComponent(Component* c) {
    if (c->_live) {
        c->_live = false;
        c->OnDisable();
    }
    // Runs for a component that is not live too: disabling one leaves its coroutines running, and
    // they must end when the object goes inactive.
    _coroutines.StopAll(c);
}

// Whether ApplyActivation(go) would call anything: some object it reaches is active in the
// hierarchy and not yet told so, or the other way round. A plain read of the subtree, so moving a
// big settled tree (a board, the hint copy) costs no handle or callback bookkeeping per object.
bool Scene::ActivationPending(const GameObject* go) {
    if (go->_destroyed || go->_inBuild) return false;
    const bool now = go->activeInHierarchy();
    if (now != go->_appliedActive) return true;
    // One buffer shared by all calls, which works because nothing in this walk calls back into
    // user code.
    std::vector<std::pair<const GameObject*, bool>>& stack = _activationScratch;
    stack.clear();
    // Carrying the parent's state down spares a walk up to the root per object. Under an inactive
    // parent a child counts as inactive even if its own _activeSelf is true.
    for (const Transform* child : go->transform()->Children())
        stack.emplace_back(child->gameObject(), now);
    while (!stack.empty()) {
        auto [o, parentActive] = stack.back();
        stack.pop_back();
        if (o->_destroyed || o->_inBuild) continue; // ApplyActivation stops there too
        const bool active = parentActive && o->_activeSelf;
        if (active != o->_appliedActive) return true;
        for (const Transform* child : o->transform()->Children())
            stack.emplace_back(child->gameObject(), active);
    }
    return false;
}

// Brings an object and its subtree in line with activeInHierarchy, parents before children.
// Repeated calls are harmless, since a settled tree returns at the ActivationPending check.
void Scene::ApplyActivation(GameObject* go) {
    if (go->_destroyed || go->_inBuild) return;
    if (!ActivationPending(go)) return;
    Ref<GameObject> self(go);
    bool now = go->activeInHierarchy();
    if (now != go->_appliedActive) {
        // Recorded before any callback, so that a change made from inside one can be noticed in
        // the loop below.
        go->_appliedActive = now;
        std::vector<Ref<Component>> comps;
        comps.reserve(go->_components.size());
        for (auto& c : go->_components)
            comps.emplace_back(c.get());
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (c == nullptr || c->_destroyed) continue;
            // If an Awake deactivates this object, the nested ApplyActivation sets _appliedActive
            // to false and has already told the components. This outer pass, still working with
            // now as true, must not go on waking them.
            if (!self || go->_appliedActive != now) return; // changed again from inside a callback
            if (now)
                ActivateComponent(c);
            else
                DeactivateComponent(c);
        }
    }
    if (!self) return;
    // Copied because a callback in one child may add, move or destroy its siblings.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : go->transform()->Children())
        children.emplace_back(child->gameObject());
    for (auto& ref : children)
        if (GameObject* child = ref.Get()) ApplyActivation(child);
}

void Scene::OnActiveChanged(GameObject* go) {
    ApplyActivation(go);
}
// Expects the new parent to be set already and gets the old one passed in. If a subtree with three
// kept components moves from A to B, A and its ancestors lose three and B and its ancestors gain
// three. The moved object's own counts don't change.
void Scene::OnParentChanged(GameObject* go, Transform* oldParent) {
    if (go->_keptBelow > 0 || go->_drawnBelow > 0) {
        const std::int64_t kept = go->_keptBelow, drawn = go->_drawnBelow;
        if (oldParent != nullptr) AddToCounts(oldParent->gameObject(), -kept, -drawn);
        if (Transform* parent = go->transform()->parent()) AddToCounts(parent->gameObject(), kept, drawn);
        if (kept > 0) _keptStale = true;
    }
    // The new parent may differ from the old one in whether it is active.
    ApplyActivation(go);
}

void Scene::OnSiblingOrderChanged(GameObject* go) {
    // The kept list follows hierarchy order, so a move matters to it when the subtree holds a
    // component with a role.
    if (go->_keptBelow > 0) _keptStale = true;
}

void Scene::OnComponentAdded(Component* c) {
    const bool kept = c->_roles != 0, drawn = c->_drawRole != Component::DrawRole::None;
    // Counted before activation, because Awake may destroy the component at once and
    // OnComponentGone then subtracts the same amounts.
    if (kept || drawn) AddToCounts(c->_gameObject, kept ? 1 : 0, drawn ? 1 : 0);
    if (kept) _keptStale = true;
    if (c->_gameObject->_appliedActive && !c->_gameObject->_inBuild) ActivateComponent(c);
}

void Scene::OnComponentEnabledChanged(Component* c) {
    // On an inactive object the flag alone is enough; ActivateComponent reads it when the object
    // becomes active.
    if (c->_destroyed || !c->_gameObject->_appliedActive) return;
    if (c->_enabled) {
        ActivateComponent(c);
    } else if (c->_live) {
        // Unlike DeactivateComponent, this leaves the component's coroutines running.
        c->_live = false;
        c->OnDisable();
    }
}

// --- frame steps ------------------------------------------------------------------------------

// The kept list is rebuilt by walking only the subtrees that hold a component with a role, so the
// hint copy, the pieces' sprite children and the like are never visited.
void Scene::RebuildKept() {
    _keptStale = false;
    _kept.clear();
    std::vector<const GameObject*> stack;
    // Pushed in reverse so that they pop in order: roots A, B go on as B, A, and A is visited
    // first with its whole subtree before B.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it)
        stack.push_back(*it);
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        // The count includes the object's own components, so zero rules out the object and
        // everything below it.
        if (go->_destroyed || go->_keptBelow == 0) continue;
        for (const auto& c : go->_components)
            if (c->_roles != 0 && !c->_destroyed) _kept.emplace_back(c.get());
        const auto& children = go->transform()->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back((*it)->gameObject());
    }
}

const std::vector<Ref<Component>>& Scene::KeptComponents() {
    if (_keptStale) RebuildKept();
    return _kept;
}

// A component is live only while every object above it is active (activation reaches the whole
// subtree), so its own flags and its object's stand for the walk of inactive subtrees.
void Scene::CollectLive(std::vector<Ref<Component>>& out, Component::Role role) {
    out.clear();
    for (const Ref<Component>& ref : KeptComponents()) {
        const Component* c = ref.Get();
        // Requiring _started keeps a component enabled in mid-frame out of the update passes until
        // RunPendingStarts has called its Start.
        if (c == nullptr || !c->HasRole(role) || !c->_live || !c->_started) continue;
        const GameObject* go = c->_gameObject;
        if (!go->_destroyed && go->_appliedActive) out.push_back(ref);
    }
}

// Adds the amounts to the object and all its ancestors; a null object changes nothing. Amounts may
// be negative, so the sum is formed in signed 64 bits before going back to the unsigned field, as
// in 5 + -2 = 3.
void Scene::AddToCounts(GameObject* from, std::int64_t kept, std::int64_t drawn) {
    for (Transform* t = from != nullptr ? from->transform() : nullptr; t != nullptr; t = t->parent()) {
        GameObject* go = t->gameObject();
        go->_keptBelow = static_cast<std::uint32_t>(static_cast<std::int64_t>(go->_keptBelow) + kept);
        go->_drawnBelow = static_cast<std::uint32_t>(static_cast<std::int64_t>(go->_drawnBelow) + drawn);
    }
}

// Serves components destroyed singly. DestroyObjectNow takes a whole subtree's totals off the
// ancestors in one go instead.
void Scene::OnComponentGone(Component* c) {
    const bool kept = c->_roles != 0, drawn = c->_drawRole != Component::DrawRole::None;
    if (!kept && !drawn) return;
    AddToCounts(c->_gameObject, kept ? -1 : 0, drawn ? -1 : 0);
    if (kept) _keptStale = true; // drops its empty entry
}

void Scene::RunPendingStarts() {
    // A Start may enable further components. They land in the emptied queue and get their Start in
    // this same call.
    while (!_pendingStart.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(_pendingStart);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // An entry that is no longer live is dropped; going live again puts it back in the
            // queue.
            if (c == nullptr || !c->_live || c->_started || c->_destroyed) continue;
            c->_started = true;
            c->Start();
        }
    }
}

void Scene::RunFixedUpdate() {
    std::vector<Ref<Component>> live;
    CollectLive(live, Component::FixedUpdateRole);
    // The list is fixed before the first call, so _live is checked again here: an earlier callback
    // may have disabled a later component. One that goes live during the pass waits for the next.
    for (auto& ref : live)
        if (Component* c = ref.Get(); c != nullptr && c->_live) c->FixedUpdate();
}

void Scene::RunUpdate() {
    std::vector<Ref<Component>> live;
    CollectLive(live, Component::UpdateRole);
    for (auto& ref : live)
        if (Component* c = ref.Get(); c != nullptr && c->_live) c->Update();
}

void Scene::RunLateUpdate() {
    std::vector<Ref<Component>> live;
    CollectLive(live, Component::LateUpdateRole);
    for (auto& ref : live)
        if (Component* c = ref.Get(); c != nullptr && c->_live) c->LateUpdate();
}

void Scene::RunApplicationQuit() {
    // Gathered first so that all quit callbacks come before any teardown. Inactive objects are
    // included, as their components may have been awake earlier.
    std::vector<Ref<Component>> awake;
    for (GameObject* go : AllObjects(true))
        for (const auto& c : go->_components)
            if (c->_awoken && !c->_destroyed) awake.emplace_back(c.get());
    for (auto& ref : awake)
        if (Component* c = ref.Get()) c->OnApplicationQuit();
    DestroyAll();
}

// --- destruction ------------------------------------------------------------------------------

void Scene::Destroy(GameObject* go) {
    // The pending flag keeps an object from being queued twice. The object stays fully usable
    // until FlushDestroyed.
    if (go == nullptr || go->_destroyed || go->_destroyPending) return;
    go->_destroyPending = true;
    _destroyQueue.emplace_back(go);
}

void Scene::Destroy(Component* c) {
    if (c == nullptr || c->_destroyed) return;
    if (dynamic_cast<Transform*>(c) != nullptr) {
        Debug::LogError("Destroying the Transform of '" + c->name() +
                        "' is not possible; destroy the object");
        return;
    }
    // A component can be queued twice. The first entry releases its handle, so the second resolves
    // to null in FlushDestroyed.
    _componentDestroyQueue.emplace_back(c);
}

void Scene::DestroyImmediate(GameObject* go) {
    if (go != nullptr && !go->_destroyed) DestroyObjectNow(go);
}

void Scene::DestroyImmediate(Component* c) {
    if (c == nullptr || c->_destroyed) return;
    if (dynamic_cast<Transform*>(c) != nullptr) {
        Debug::LogError("Destroying the Transform of '" + c->name() +
                        "' is not possible; destroy the object");
        return;
    }
    DestroyComponentNow(c);
}

// Takes down a subtree in phases: OnDisable for all live components, then OnDestroy for all that
// were awake, then unlinking and releasing handles. During the callbacks the tree is still linked,
// so components can reach one another.
void Scene::DestroyObjectNow(GameObject* go) {
    std::vector<GameObject*> subtree;
    go->CollectDepthFirst(subtree, true);
    std::vector<Ref<Component>> comps;
    for (GameObject* o : subtree)
        for (auto& c : o->_components)
            comps.emplace_back(c.get());
    // Mark first, so callbacks that look the tree up see it going.
    for (GameObject* o : subtree)
        o->_destroyPending = true;
    for (auto& ref : comps)
        if (Component* c = ref.Get(); c != nullptr && c->_live) {
            c->_live = false;
            c->OnDisable();
        }
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (c == nullptr || c->_destroyed) continue;
        // Set before OnDestroy, so a nested request to destroy this component returns early.
        c->_destroyed = true;
        if (c->_awoken) c->OnDestroy();
        _coroutines.StopAll(c);
    }
    // Unlink the whole subtree from the scene, then let every handle to it read as empty.
    if (!go->_destroyed) {
        if (go->_keptBelow > 0) _keptStale = true;
        if (Transform* p = go->transform()->parent()) {
            // The object's counts already cover its subtree, so one subtraction corrects all
            // ancestors.
            AddToCounts(p->gameObject(), -static_cast<std::int64_t>(go->_keptBelow),
                        -static_cast<std::int64_t>(go->_drawnBelow));
            auto& siblings = p->_children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform()), siblings.end());
            go->transform()->_parent = nullptr;
        } else {
            RemoveRoot(go);
        }
    }
    for (GameObject* o : subtree) {
        // A callback may have destroyed part of this subtree by a nested call.
        if (o->_destroyed) continue;
        o->_destroyed = true;
        o->_appliedActive = false;
        for (auto& c : o->_components) {
            c->_destroyed = true;
            c->ReleaseHandle();
        }
        o->ReleaseHandle();
        std::size_t index = o->_storageIndex;
        if (index < _objects.size() && _objects[index].get() == o) {
            // Ownership moves to the graveyard instead of ending here, since a method of this
            // object may still be running.
            _graveyard.push_back(std::move(_objects[index]));
            if (index + 1 != _objects.size()) {
                // The last object fills the gap, so removal needs no shifting. Removing A from A,
                // B, C gives C, B, with C's _storageIndex now 0.
                _objects[index] = std::move(_objects.back());
                _objects[index]->_storageIndex = index;
            }
            _objects.pop_back();
        }
    }
}

void Scene::DestroyComponentNow(Component* c) {
    GameObject* go = c->_gameObject;
    if (c->_live) {
        c->_live = false;
        c->OnDisable();
    }
    // OnDisable may itself have destroyed the component.
    if (c->_destroyed) return;
    c->_destroyed = true;
    if (c->_awoken) c->OnDestroy();
    _coroutines.StopAll(c);
    // Needs _gameObject and the role fields, and comes once, past the _destroyed check, so the
    // counts drop a single time.
    OnComponentGone(c);
    c->ReleaseHandle();
    auto& list = go->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            _componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Scene::FlushDestroyed() {
    // OnDisable and OnDestroy may queue more destruction, so the loop runs until both queues stay
    // empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(_componentDestroyQueue);
        for (auto& ref : comps)
            if (Component* c = ref.Get()) DestroyComponentNow(c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(_destroyQueue);
        for (auto& ref : objects)
            if (GameObject* go = ref.Get(); go != nullptr && !go->_destroyed) DestroyObjectNow(go);
    }
    // Memory is freed after the last callback has returned.
    _componentGraveyard.clear();
    _graveyard.clear();
}

void Scene::DestroyAll() {
    // Copied as handles because destroying a root removes it from _roots.
    std::vector<Ref<GameObject>> roots(_roots.begin(), _roots.end());
    for (auto& ref : roots)
        if (GameObject* go = ref.Get()) DestroyObjectNow(go);
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _pendingStart.clear();
    _coroutines.Clear();
    _componentGraveyard.clear();
    _graveyard.clear();
}

void Object::Destroy(GameObject* object) {
    // Goes through the object's own scene, which need not be the active one.
    if (object != nullptr && object->scene() != nullptr) object->scene()->Destroy(object);
}
void Object::Destroy(Component* component) {
    if (component != nullptr && component->gameObject() != nullptr &&
        component->gameObject()->scene() != nullptr)
        component->gameObject()->scene()->Destroy(component);
}
void Object::DestroyImmediate(GameObject* object) {
    if (object != nullptr && object->scene() != nullptr) object->scene()->DestroyImmediate(object);
}
void Object::DestroyImmediate(Component* component) {
    if (component != nullptr && component->gameObject() != nullptr &&
        component->gameObject()->scene() != nullptr)
        component->gameObject()->scene()->DestroyImmediate(component);
}

// --- roots and traversal ----------------------------------------------------------------------

void Scene::AddRoot(GameObject* go) {
    _roots.push_back(go);
    OnSiblingOrderChanged(go);
}

void Scene::RemoveRoot(GameObject* go) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), go), _roots.end());
}

int Scene::RootIndex(const GameObject* go) const {
    auto it = std::find(_roots.begin(), _roots.end(), go);
    // -1 means the object is not a root.
    return it == _roots.end() ? -1 : static_cast<int>(it - _roots.begin());
}

void Scene::SetRootIndex(GameObject* go, int index) {
    RemoveRoot(go);
    // The index counts positions after the removal. Moving A to 5 in A, B, C leaves two roots,
    // clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, go);
    OnSiblingOrderChanged(go);
}

std::vector<GameObject*> Scene::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    out.reserve(_objects.size());
    // Walks from the roots because _objects loses its creation order as destruction fills gaps;
    // callers get hierarchy order instead.
    for (GameObject* root : _roots)
        root->CollectDepthFirst(out, includeInactive);
    return out;
}

} // namespace Engine
