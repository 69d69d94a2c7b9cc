#include "ui/SwitchToggle.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "services/SoundEffectController.h"
#include "services/SoundPreference.h"

namespace Varnet::UserInterface {

void SwitchToggle::Awake() {
    if (!Toggle) Toggle = GetComponent<Engine::Toggle>();
    if (ToggleHandlePosition) HandleNewPosition = ToggleHandlePosition->anchoredPosition();
    // Nothing is applied here, whatever state the toggle was built in: applying it would save over
    // the player's choice before the first frame shows that choice.
    if (Toggle) _ValueChanged = Toggle->onValueChanged.Subscribe([this](bool off) { OnSwitch(off); });
}

void SwitchToggle::Start() {
    if (!Game) Game = Utils::Persistent::Game();
    const bool off = Game ? !Game->Data.GameSoundsEnabled : !Services::SoundPreference::Read();
    // The toggle's own state follows the saved choice too, or the first tap would not change it.
    if (Toggle) Toggle->SetIsOnWithoutNotify(off);
    OnSwitch(off);
}

void SwitchToggle::OnDestroy() {
    _ValueChanged.Reset();
}

void SwitchToggle::OnSwitch(bool off) {
    if (ToggleHandlePosition)
        ToggleHandlePosition->SetAnchoredPosition(off ? -HandleNewPosition : HandleNewPosition);
    if (ToggleBackgroundImage)
        ToggleBackgroundImage->SetSprite(off ? OffBackgroundSprite : OnBackgroundSprite);

    if (!SoundEffectController)
        SoundEffectController = Engine::FindObjectOfType<Services::SoundEffectController>();
    if (Services::SoundEffectController* controller = SoundEffectController.Get()) {
        if (off)
            controller->DisableSoundEffect();
        else
            controller->EnableSoundEffect();
    } else {
        Engine::AudioListener::SetVolume(off ? 0.0f : Services::SoundEffectController::OnVolume);
    }

    Services::SoundPreference::Write(!off);
    if (!Game) Game = Utils::Persistent::Game();
    if (!Game) return;
    Game->Data.GameSoundsEnabled = !off;
    Game->Save();
}

} // namespace Varnet::UserInterface
