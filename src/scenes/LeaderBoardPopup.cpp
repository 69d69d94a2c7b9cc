#include "scenes/LeaderBoardPopup.h"

#include "ui/UIManager.h"

namespace Varnet::Scenes {

void LeaderBoardPopup::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {}

} // namespace Varnet::Scenes
