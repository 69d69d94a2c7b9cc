#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Routine;
class Coroutine;

// A behaviour attached to a GameObject. The engine calls the lifecycle hooks in the order of the
// frame (see Runtime): Awake and OnEnable when the object first becomes active, Start before the
// first Update, OnDisable/OnDestroy on deactivation and destruction, OnApplicationQuit on quit.
// A component lives exactly as long as its object (or until it is destroyed on its own).
class Component : public Object {
public:
    Component() = default;
    // A copy (Instantiate of a live tree) keeps the data and the enabled flag, nothing of the
    // engine's bookkeeping: it is awoken, enabled and started afresh.
    Component(const Component& other)
        : Object(other), _enabled(other._enabled), _roles(other._roles), _drawRole(other._drawRole) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    // Calls OnDisable / OnEnable when the change is real and the object is active. Disabling does
    // not stop this component's coroutines (deactivating the object does).
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return _live; }

    // Runs the routine at once up to its first wait; it then resumes as the frame order says and
    // ends with this component (destroyed or its object deactivated). On an inactive object it
    // does nothing and logs one line; the returned handle is then empty.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Type name for logs ("Board", "Piece"), without namespace; override for a nicer one.
    virtual std::string TypeName() const;

    bool IsAwake() const { return _awoken; }
    bool IsStarted() const { return _started; }

    // The scene keeps one list, in scene order, of the components that take part in a per-frame
    // pass or in point probes, so a frame never walks every object to find them. A component is
    // on it when its type overrides FixedUpdate, Update or LateUpdate (found when it is added) or
    // when it is a probe target (a collider says so itself).
    enum Role : std::uint8_t { FixedUpdateRole = 1, UpdateRole = 2, LateUpdateRole = 4, ProbeRole = 8 };
    bool HasRole(Role role) const { return (_roles & role) != 0; }
    // What the render list draws of it; the list reads this instead of asking for the type.
    enum class DrawRole : std::uint8_t { None, Sprite, Mask };
    DrawRole drawRole() const { return _drawRole; }

    // The frame hooks type T overrides. A hook it hides from view (declared private) counts as
    // overridden: calling a hook that does nothing costs nothing but the call.
    template <typename T> static constexpr std::uint8_t FrameRolesOf() {
        std::uint8_t roles = 0;
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
                      })
            roles |= FixedUpdateRole;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
            roles |= UpdateRole;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
            roles |= LateUpdateRole;
        return roles;
    }

protected:
    // For the constructors of engine types the scene must find quickly (colliders, renderers).
    void AddRole(Role role) { _roles = static_cast<std::uint8_t>(_roles | role); }
    void SetDrawRole(DrawRole role) { _drawRole = role; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Prefabs;

    // The copy of this component for Instantiate of a live tree; null when the type cannot be
    // copied (set by AddComponent from the concrete type).
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* _gameObject = nullptr;
    Cloner _cloner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false; // OnEnable called and OnDisable not since
    bool _destroyed = false;
    std::uint8_t _roles = 0;
    DrawRole _drawRole = DrawRole::None;
};

} // namespace Engine

// The template bodies need GameObject; they live at the end of GameObject.h.
#include "platform/core/GameObject.h"
