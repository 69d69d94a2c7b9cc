#pragma once

#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The camera colour by level group, the stretched background sprite and the background
// particle effect behind menus and gameplay.
class BackgroundLayer {
public:
    static constexpr const char* EffectPath = "Prefabs/Effects/Background Bokeh";

    // The effect template; once per process, before the game scene is built.
    static void RegisterTemplates();
    static void Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
