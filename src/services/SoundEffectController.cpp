#include "services/SoundEffectController.h"

#include "platform/audio/AudioListener.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "services/SoundPreference.h"

namespace Varnet::Services {

void SoundEffectController::EnableSoundEffect() {
    Engine::AudioListener::SetVolume(OnVolume);
}

void SoundEffectController::DisableSoundEffect() {
    Engine::AudioListener::SetVolume(0.0f);
}

void SoundEffectController::Start() {
    if (!Game) Game = Utils::Persistent::Game();
    const bool on = Game ? Game->Data.GameSoundsEnabled : SoundPreference::Read();
    if (on)
        EnableSoundEffect();
    else
        DisableSoundEffect();
    // The record is the saved switch. The preference only parts from it when a file was damaged or
    // edited; left so, the switch would show on while the effects stayed silent, or the reverse.
    if (Game && SoundPreference::Read() != on) SoundPreference::Write(on);
}

} // namespace Varnet::Services
