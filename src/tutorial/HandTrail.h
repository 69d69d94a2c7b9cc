#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Varnet::Tutorial {

// Keeps a world object (the trail the hand leaves) under a point of the interface: every frame it
// moves to the world point below the target's screen position.
class HandTrail : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> Target;

    // Moves to the target now; does nothing without a target or a camera.
    void Follow();

    void LateUpdate() override { Follow(); }
    std::string TypeName() const override { return "HandTrail"; }
};

} // namespace Varnet::Tutorial
