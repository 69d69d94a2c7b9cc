#pragma once

#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The small confirmation popups: leave the game, leave a played Time or Moves level, and the
// note that a mode is still locked. Each goes into the manager's popup list.
class ConfirmPopups {
public:
    static void Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
