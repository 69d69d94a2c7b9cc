#include "scenes/LevelSelectionScreen.h"

#include "ui/UIManager.h"

namespace Varnet::Scenes {

// Not built yet: without this screen the manager leaves the player where they are.
Engine::GameObject* LevelSelectionScreen::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {
    return nullptr;
}

} // namespace Varnet::Scenes
