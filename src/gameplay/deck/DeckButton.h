#pragma once

#include "gameplay/deck/DeckButtonPosition.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

namespace Varnet::Gameplay {

class Deck;
class Selector;

// An arrow button of the tray, driven by DeckUI. While held it locks the tray and the selector
// and scrolls the strip every frame; only Left and Right act.
class DeckButton : public Engine::Component {
public:
    Engine::Ref<Gameplay::Deck> Deck;         // looked up on Board.LevelStart
    Engine::Ref<Gameplay::Selector> Selecter; // looked up on Board.LevelStart
    DeckButtonPosition ButtonPosition = DeckButtonPosition::Right;
    Engine::Ref<Engine::SpriteRenderer> Sprite; // the button's own, taken when created

    void OnButtonDown();
    void OnButton();
    void OnButtonUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "DeckButton"; }

private:
    bool Acts() const;
    void GetDependencies();

    Engine::Subscription _LevelStart;
};

} // namespace Varnet::Gameplay
