#pragma once

#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The tutorial's hand, trail and instruction texts over the gameplay screen.
class TutorialLayer {
public:
    static void Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
