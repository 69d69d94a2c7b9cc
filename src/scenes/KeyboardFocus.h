#pragma once

namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// The menus' keyboard focus: the navigator with the focus ring's art, told by the screen manager
// which popup or screen is on top.
class KeyboardFocus {
public:
    static void Build(UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
