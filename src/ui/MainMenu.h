#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Varnet::UserInterface {

// The main menu: the three mode buttons with their locks and badges, the total stars and the
// daily-mission card.
class MainMenu : public Engine::Component {
public:
    std::string TypeName() const override { return "MainMenu"; }
};

} // namespace Varnet::UserInterface
