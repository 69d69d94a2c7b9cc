#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

#include <memory>
#include <string>

namespace Varnet::Save {
class Game;
}

namespace Varnet::Services {
class SoundEffectController;
}

namespace Varnet::UserInterface {

// The sound switch of the settings popup. The toggle's own on state means "sound off": the handle
// then sits mirrored and the background shows the off sprite. Every change sets the listener
// volume and saves the choice twice over, in PlayerData::GameSoundsEnabled and in "isSound".
class SwitchToggle : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> ToggleHandlePosition;
    Engine::Ref<Engine::Image> ToggleBackgroundImage;
    std::shared_ptr<const Engine::Sprite> OnBackgroundSprite;
    std::shared_ptr<const Engine::Sprite> OffBackgroundSprite;
    Engine::Ref<Save::Game> Game;       // looked up on the first frame if unset
    Engine::Ref<Engine::Toggle> Toggle; // the toggle on this object if unset
    Engine::Vector2 HandleNewPosition;  // the handle's anchored position with sound on
    Engine::Ref<Services::SoundEffectController> SoundEffectController; // looked up on first need

    // off: handle mirrored, off sprite, listener silent, sound saved as off; otherwise the designed
    // look, full volume and sound saved as on.
    void OnSwitch(bool off);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "SwitchToggle"; }

private:
    Engine::Subscription _ValueChanged;
};

} // namespace Varnet::UserInterface
