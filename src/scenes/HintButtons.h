#pragma once

#include "platform/core/Transform.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The power-up controls of the gameplay screen: the hint button at the bottom right, the extra
// time or moves button at the bottom left (Time and Moves only), both in the band between the
// board and the tray with their badges; the icon that flies into the mode's bar; the solved-
// picture preview's heading, "tap anywhere" line and close control; and the note shown when a
// video is asked for before one has loaded. Built last on the screen, so the flying icon passes
// over the bars.
class HintButtons {
public:
    static void Build(Engine::Transform* screen, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
