#pragma once

#include "platform/core/Event.h"

namespace Engine {
class GameObject;
}

namespace Varnet::Gameplay {

// The tutorial's hold on the selector, declared below the tutorial so the selector hears it
// without knowing the tutorial (Tutorial::Controller::PieceLocked is this).
class TutorialEvents {
public:
    // The only piece that may be picked now; null frees every piece again.
    static inline Engine::Event<Engine::GameObject*> PieceLocked;
};

} // namespace Varnet::Gameplay
