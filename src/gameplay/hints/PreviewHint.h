#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Varnet::Gameplay {

// The hint preview over the board. For now only the flag the selector reads; the preview itself
// comes with the hints.
class PreviewHint : public Engine::Component {
public:
    bool PreviewingHint = false; // the solved picture is showing; the board takes no input

    std::string TypeName() const override { return "PreviewHint"; }
};

} // namespace Varnet::Gameplay
