#pragma once

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
class ChestStarsProgress;
} // namespace Varnet::UserInterface

namespace Varnet::Scenes {

// The star chest, mission chest and leaderboard chest popups, and the star bar on the level-end
// popup. Each popup goes into the manager's popup list; the two chest components go on objects
// of their own that stay active.
class ChestPopups {
public:
    static void Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
    // The bar, its "n / target" text and the three flying stars, built into `holder` (the
    // level-end popup's "Chest Progress") and handed to `progress`.
    static void BuildStarBar(Engine::Transform* holder, UserInterface::ChestStarsProgress* progress);
};

} // namespace Varnet::Scenes
