#pragma once

#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The tutorial's hand, trail and instruction texts over the gameplay screen.
class TutorialLayer {
public:
    // The trail template; once per process, before the game scene is built.
    static void RegisterTemplates();
    static void Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
