#include "scenes/BackgroundLayer.h"

#include "ui/UIManager.h"

namespace Varnet::Scenes {

void BackgroundLayer::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {}

} // namespace Varnet::Scenes
