#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Varnet::Gameplay {

// Marks the object of a hint view, so the scene can find it by type; it has no behaviour.
class HintButtonController : public Engine::Component {
public:
    std::string TypeName() const override { return "HintButtonController"; }
};

} // namespace Varnet::Gameplay
