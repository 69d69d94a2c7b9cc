#pragma once

#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The frame counter and level label shown while testing.
class DiagnosticsLayer {
public:
    static void Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
