#include "scenes/TutorialLayer.h"

#include "ui/UIManager.h"

namespace Varnet::Scenes {

void TutorialLayer::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {}

} // namespace Varnet::Scenes
