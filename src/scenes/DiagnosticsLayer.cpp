#include "scenes/DiagnosticsLayer.h"

#include "ui/UIManager.h"

namespace Varnet::Scenes {

void DiagnosticsLayer::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {}

} // namespace Varnet::Scenes
