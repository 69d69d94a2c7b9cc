#pragma once

#include <cstdint>

namespace Engine {

class GameObject;
class Component;

// Base of everything a Ref can point at (game objects and components). Each live object owns one
// slot in a global handle table; the slot's generation grows when the object dies, so every Ref
// taken earlier reads as empty from then on. Copying an object gives the copy a slot of its own.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    std::uint32_t HandleIndex() const { return _handleIndex; }
    std::uint32_t HandleGeneration() const { return _handleGeneration; }
    // Unique for the life of the process (never reused), for logs and stable ordering.
    std::uint64_t InstanceId() const { return _instanceId; }
    bool IsAlive() const { return _handleIndex != 0; }

    // Destroy takes effect at the end of the frame (children go with their parent);
    // DestroyImmediate runs OnDisable/OnDestroy inside the call.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DestroyImmediate(GameObject* object);
    static void DestroyImmediate(Component* component);

protected:
    // Makes every Ref to this object empty now, before the memory goes (DestroyImmediate).
    void ReleaseHandle();

private:
    void AcquireHandle();

    std::uint32_t _handleIndex = 0;
    std::uint32_t _handleGeneration = 0;
    std::uint64_t _instanceId = 0;

    template <typename T> friend class Ref;
    friend class Scene;
    static Object* Resolve(std::uint32_t index, std::uint32_t generation);
};

} // namespace Engine
