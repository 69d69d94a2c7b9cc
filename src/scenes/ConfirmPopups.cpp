#include "scenes/ConfirmPopups.h"

#include "ui/UIManager.h"

namespace Varnet::Scenes {

void ConfirmPopups::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {}

} // namespace Varnet::Scenes
