#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Varnet::UserInterface {

class UIManager;

// One level's button on the level-selection list: its number, board size, padlock and the ring
// of the next playable level. The template's fifth child (index 4) is the star row: three slots,
// each with the filled star as its first child. Restyled by LevelSelection; lives with the list.
class LevelButton : public Engine::Component {
public:
    // The template's child that carries the star row.
    static constexpr int StarRowChild = 4;

    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Text> LevelNo;
    Engine::Ref<Engine::Text> GridSize;
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::GameObject> SpriteLock;
    Engine::Ref<Engine::GameObject> InnerStroke;

    // Padlock hidden, number shown, button live.
    void UnlockLevel();
    // Padlock shown, number hidden, button off.
    void LockLevel();
    // The press of level `level` (zero-based): nothing while the button is off; otherwise the
    // button goes off at once, so a second tap before the screen changes starts nothing, and the
    // level starts. The next restyle turns it on again.
    void OnClick(int level);

    // The star row's object, or null when the template has none.
    Engine::GameObject* StarRow() const;
    // Shows the first `stars` filled stars of the row (none for any value outside 1..3).
    void ShowStars(int stars);

    std::string TypeName() const override { return "LevelButton"; }

private:
    // The scene's screen manager, found on first use and again once it is gone.
    static Engine::Ref<UIManager>& Manager();
};

} // namespace Varnet::UserInterface
