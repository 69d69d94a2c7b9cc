#pragma once

#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The weekly leaderboard popup with its podium, rows and countdown, and the backdrop behind it.
// Goes into the manager's popup list; the leaderboard component itself sits on an object of its
// own that stays active, so the weekly set-up runs on the first frame while the popup is hidden.
class LeaderBoardPopup {
public:
    static constexpr const char* RowTemplate = "Prefabs/UI/LB_Player";

    static void Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
    // One row of the list: "Position", "Player/Name", "Stars/Text" and "Highlight" (hidden).
    static Engine::GameObject* BuildRow();
};

} // namespace Varnet::Scenes
