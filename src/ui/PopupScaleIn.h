#pragma once

#include "platform/core/Component.h"
#include "platform/tweens/Tween.h"

#include <string>

namespace Varnet::UserInterface {

// Grows a popup's card in from a little smaller each time the popup is switched on, while the
// screen manager fades it; real time, so it plays over a paused level too. Put it on the card.
// Under reduced motion the card shows at full size and only the fade plays.
class PopupScaleIn : public Engine::Component {
public:
    float StartScale = 0.9f;
    float Duration = 0.25f;

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "PopupScaleIn"; }

private:
    Engine::Tween _Scale;
};

} // namespace Varnet::UserInterface
