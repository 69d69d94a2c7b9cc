#pragma once

namespace Varnet::Gameplay {
class Selector;
}
namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Scenes {

// Keyboard play on the gameplay screen: the component on the selector's object, told by the
// screen manager when the board is what the player looks at (the gameplay screen, no popup).
class GameplayKeys {
public:
    // After the gameplay screen is built: its root is the keyboard's controls stop.
    static void Build(Gameplay::Selector* selector, UserInterface::UIManager* manager);
};

} // namespace Varnet::Scenes
