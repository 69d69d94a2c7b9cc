#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/physics/LayerMask.h"

#include <string>

namespace Varnet::Gameplay {

class Deck;
class DeckButton;

// Reads the pointer for the tray's arrow buttons: a press on a button (tag "DeckButton", on
// LayerMask) holds it until the finger lifts or the tray cancels the hold. Inert until the
// first Board.LevelStart.
class DeckUI : public Engine::Component {
public:
    Engine::Ref<Gameplay::Deck> Deck;
    bool CanPlay = false;
    Engine::Ref<Gameplay::DeckButton> DeckButton; // the button held now
    Engine::LayerMask LayerMask = Engine::LayerMask::Everything();

    // Releases the held button.
    void CancelInput();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string TypeName() const override { return "DeckUI"; }

private:
    void Press(Engine::Vector2 screenPosition);
    void Hold();

    Engine::Subscription _LevelStart;
    Engine::Subscription _CancelButtonInput;
};

} // namespace Varnet::Gameplay
