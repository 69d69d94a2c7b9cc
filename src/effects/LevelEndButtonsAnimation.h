#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Varnet::Effects {

// Springs the level-end popup's buttons in, one after the other.
class LevelEndButtonsAnimation : public Engine::Component {
public:
    void PlayButtonsAnimation(float delay);

    std::string TypeName() const override { return "LevelEndButtonsAnimation"; }
};

} // namespace Varnet::Effects
