#pragma once

#include "platform/Component.h"

namespace Varnet::Scenes {

// Starts the newest unlocked Relax level on the scene's first frame, the way a first launch
// does. The screen manager takes this choice over once it exists.
class FirstLevelStarter : public Engine::Component {
public:
    void Start() override;
    std::string TypeName() const override { return "FirstLevelStarter"; }
};

} // namespace Varnet::Scenes
