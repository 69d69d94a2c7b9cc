#pragma once

#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The star chest, mission chest and leaderboard chest popups, and the star bar on the level-end
// popup. Each popup goes into the manager's popup list.
class ChestPopups {
public:
    static void Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
