#include "scenes/AudioSetup.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "services/SoundEffectController.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"

#include <array>
#include <string>

namespace Varnet::Scenes {

namespace {
// The clip of each effect, in AudioType order.
const std::array<const char*, Services::AudioTypeCount> ClipNames = {
    "ButtonClick",    "PieceSelected",  "PieceDropped", "PieceSnap", "PuzzleStart",
    "PuzzleComplete", "PlaceHolderSFX", "Star1",        "Star2",     "Star3"};
// Three variations: the snaps take turns between the first two (see SoundManager::PlayAudio).
const std::array<const char*, 3> SnapClipNames = {"PieceSnap 1", "PieceSnap 2", "PieceSnap 3"};

std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name) {
    return Engine::Resources::Load<Engine::AudioClip>("Sounds/" + name);
}
} // namespace

void AudioSetup::Build(Engine::Canvas* /*canvas*/, UserInterface::UIManager* /*manager*/) {
    // Clips load through whichever backend is current; a headless run never sets one, so the
    // loader may not be there yet.
    if (!Engine::Resources::HasLoader<Engine::AudioClip>()) Engine::AudioClip::RegisterLoader();
    Engine::GameObject* soundObject = Engine::GameObject::Create("SoundManager");
    auto* effects = soundObject->AddComponent<Engine::AudioSource>();
    Engine::GameObject* music = Engine::GameObject::Create("Background Audio");
    music->transform()->SetParent(soundObject->transform(), false);
    auto* background = music->AddComponent<Engine::AudioSource>();

    auto* sound = soundObject->AddComponent<Services::SoundManager>();
    sound->DefaultAS = effects;
    sound->BackgroundAS = background;
    for (std::size_t i = 0; i < ClipNames.size(); ++i)
        sound->AudioClips[i] = Clip(ClipNames[i]);
    for (const char* name : SnapClipNames)
        if (auto clip = Clip(name)) sound->PieceSnapClips.push_back(std::move(clip));

    Engine::GameObject::Create("SoundEffectController")->AddComponent<Services::SoundEffectController>();
}

} // namespace Varnet::Scenes
