#include "scenes/ChestPopups.h"

#include "ui/UIManager.h"

namespace Varnet::Scenes {

void ChestPopups::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {}

} // namespace Varnet::Scenes
