#pragma once

#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The weekly leaderboard popup with its podium, rows and countdown, and the backdrop behind it.
// Goes into the manager's popup list.
class LeaderBoardPopup {
public:
    static void Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
