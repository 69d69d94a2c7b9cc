#include "scenes/SettingPopup.h"

#include "ui/UIManager.h"

namespace Varnet::Scenes {

void SettingPopup::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {}

} // namespace Varnet::Scenes
