#pragma once

#include "platform/ui/Canvas.h"

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The popups around a level's end: level complete (Time and Moves), level failed, the
// mode-unlocked announcement and the review request. Each goes into the manager's popup list.
// With them the level's rewards: the praise over the board in Relax and the confetti.
class LevelEndPopups {
public:
    static constexpr const char* ConfettiPath = "Prefabs/Effects/Confetti";

    static void RegisterTemplates();
    static void Build(Engine::Canvas* canvas, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
