#include "scenes/SceneCatalog.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace Varnet::Scenes {

void RegisterAll() {
    Engine::Runtime::RegisterScene("Game", [] {
        Engine::GameObject::Create("Main Camera");
        Engine::GameObject::Create("Game");
        Engine::Debug::Log("Scene Game built");
    });
}

} // namespace Varnet::Scenes
