#include "scenes/AudioSetup.h"

#include "ui/UIManager.h"

namespace Varnet::Scenes {

void AudioSetup::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {}

} // namespace Varnet::Scenes
