#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The main-menu screen: mode buttons, total stars, the daily-mission card, and the way to level
// selection, settings and the leaderboard. Returns the screen root, built inactive.
class MainMenuScreen {
public:
    static Engine::GameObject* Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
