#pragma once

#include "platform/core/Transform.h"

namespace Varnet::Gameplay {
class LevelNumber;
}
namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The two bars of the timed modes on the play screen: the countdown bar of Time mode ("TimerBar")
// and the moves bar of Moves mode ("MovesBar") with its "Moves left : n" text ("MovesModeText"),
// each a track, a fill and three star markers. The components that drive them sit on their
// common holder, so hiding a bar (the hint preview does) never restarts its clock or budget.
class ModeBars {
public:
    // Builds both under `screen` and hands them to the caption, which places them above the
    // board by mode, and to the screen manager, which shows the moves bar in Moves mode only.
    static void Build(Engine::Transform* screen, Gameplay::LevelNumber* caption,
                      UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
