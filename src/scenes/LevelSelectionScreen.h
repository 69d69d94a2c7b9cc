#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The level-selection screen: the mode tabs over one scroll list of segment banners and level
// buttons. Returns the screen root, built inactive.
class LevelSelectionScreen {
public:
    static Engine::GameObject* Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
