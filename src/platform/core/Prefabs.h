#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <functional>
#include <string>

namespace Engine {

// Templates ("prefabs") are C++ factories registered under a resource path; Instantiate builds
// one in the active scene. Instantiate of a live object makes a deep copy of its tree with
// every copyable component. Either way the new tree is activated as a whole when it is complete,
// so every component sees its siblings and children in Awake.
class Prefabs {
public:
    using Factory = std::function<GameObject*()>;

    static void Register(const std::string& path, Factory factory);
    static bool Has(const std::string& path);
    static void Unregister(const std::string& path);

    // Null, with one log line, when nothing is registered under the path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);

private:
    static GameObject* CopyTree(const GameObject* original);
};

} // namespace Engine
