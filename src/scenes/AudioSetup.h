#pragma once

#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The sound effects' player and the listener volume set from the saved switch.
class AudioSetup {
public:
    static void Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
