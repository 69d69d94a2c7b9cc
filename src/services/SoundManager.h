#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/RandomStream.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "services/AudioType.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Varnet::Gameplay {
class Piece;
}

namespace Varnet::Services {

// Chooses and plays the short effects of the game on one audio source, in answer to game events.
// Every effect is a one-shot, so effects overlap; the sound switch ("isSound") decides whether
// anything is heard, and the listener volume (SoundEffectController) mutes the rest.
class SoundManager : public Engine::Component {
public:
    // Where every effect plays.
    Engine::Ref<Engine::AudioSource> DefaultAS;
    // A second source the scene may give for music; nothing plays on it yet.
    Engine::Ref<Engine::AudioSource> BackgroundAS;
    // One clip per effect, indexed by AudioType; a missing clip plays nothing.
    std::array<std::shared_ptr<const Engine::AudioClip>, AudioTypeCount> AudioClips;
    // Variations for PieceSnap, so a run of snaps does not sound mechanical (see PlayAudio).
    std::vector<std::shared_ptr<const Engine::AudioClip>> PieceSnapClips;
    // The volume of each effect, indexed by AudioType.
    std::array<float, AudioTypeCount> AudioVolumes{1.0f, 0.75f, 1.0f, 1.0f, 1.0f,
                                                   1.0f, 1.0f,  1.0f, 1.0f, 1.0f};
    int CurrentPieceSnapClip = 0;
    AudioType LastPlayedAudioType = AudioType::ButtonClick;

    // Plays the effect once at its volume, unless the sound switch is off. Either way the effect
    // counts as the last one played, and a snap still moves on to its next clip.
    void PlayAudio(AudioType type);
    void PlayButtonSound();
    void PlayPuzzleStartSound();
    // The snap clip that plays next, moving the choice on: -1 for the plain PieceSnap clip. With
    // three clips or more it is a random one other than the last, never the list's final clip;
    // with two they take turns; one always plays.
    int NextPieceSnapClip();

    // Event handlers.
    void PlayPuzzleStart(int level);
    void EventLevelCompleted(int levelID);
    void EventPieceSelected(Gameplay::Piece* piece);
    void EventPieceDropped();
    // One snap however many pieces join in the same moment.
    void Grouped();
    void HandleLevelAppreciation(int levelID);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "SoundManager"; }

private:
    Engine::Routine PuzzleStartAfterDelay();

    Engine::Coroutine _PuzzleStart;
    Engine::RandomStream _Random;
    Engine::Subscription _LevelStart, _LevelResume, _LevelComplete, _PieceSelected, _PieceDropped, _Grouped,
        _Fixed, _LevelAppreciation;
};

} // namespace Varnet::Services
