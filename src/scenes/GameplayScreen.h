#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The controls over the board while a level is played: the back button at the top left, the fit
// counter and its bar at the top right, the level caption the caption component moves above
// the board, and the power-up buttons with the restart control between them, between the board
// and the tray (see HintButtons). Built as
// one screen root under the canvas, faded as one by the screen manager.
class GameplayScreen {
public:
    static Engine::GameObject* Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
