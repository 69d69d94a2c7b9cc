#include "services/SoundManager.h"

namespace Varnet::Services {

void SoundManager::PlayAudio(AudioType /*type*/) {}

void SoundManager::PlayButtonSound() {
    PlayAudio(AudioType::ButtonClick);
}

} // namespace Varnet::Services
