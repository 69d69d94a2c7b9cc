#include "scenes/LevelEndPopups.h"

#include "ui/UIManager.h"

namespace Varnet::Scenes {

void LevelEndPopups::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {}

} // namespace Varnet::Scenes
