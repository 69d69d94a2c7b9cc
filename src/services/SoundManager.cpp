#include "services/SoundManager.h"

#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Random.h"
#include "services/SoundPreference.h"

namespace Varnet::Services {

namespace {
// The dealing has settled by then and the first piece can be picked.
constexpr float PuzzleStartDelay = 3.0f;
} // namespace

void SoundManager::Awake() {
    if (!DefaultAS) DefaultAS = GetComponent<Engine::AudioSource>();
    // A stream of its own: how many snaps a level had never changes how the next one is dealt.
    _Random = Engine::Random::Fork("SoundManager");
}

void SoundManager::OnEnable() {
    _LevelStart = Gameplay::Board::LevelStart.Subscribe([this](int level) { PlayPuzzleStart(level); });
    _LevelResume = Gameplay::Board::LevelResume.Subscribe([this](int level) { PlayPuzzleStart(level); });
    _LevelComplete =
        Gameplay::LevelManager::LevelComplete.Subscribe([this](int level) { EventLevelCompleted(level); });
    _PieceSelected =
        Gameplay::Selector::OnPieceSelected.Subscribe([this](Gameplay::Piece* p) { EventPieceSelected(p); });
    _PieceDropped = Gameplay::Selector::OnPieceDropped.Subscribe([this] { EventPieceDropped(); });
    _Grouped = Gameplay::Piece::Grouped.Subscribe([this] { Grouped(); });
    _Fixed = Gameplay::Piece::Fixed.Subscribe([this] { Grouped(); });
    _LevelAppreciation = Gameplay::LevelManager::LevelComplete.Subscribe(
        [this](int level) { HandleLevelAppreciation(level); });
}

void SoundManager::OnDisable() {
    _LevelStart.Reset();
    _LevelResume.Reset();
    _LevelComplete.Reset();
    _PieceSelected.Reset();
    _PieceDropped.Reset();
    _Grouped.Reset();
    _Fixed.Reset();
    _LevelAppreciation.Reset();
}

int SoundManager::NextPieceSnapClip() {
    const int count = static_cast<int>(PieceSnapClips.size());
    if (count == 0) return -1;
    if (count == 1) {
        CurrentPieceSnapClip = 0;
    } else if (count == 2) {
        CurrentPieceSnapClip = CurrentPieceSnapClip == 0 ? 1 : 0;
    } else {
        // Any of the first count - 1 clips but the last one used: one draw over the others, the
        // same choice as drawing again until it differs, without the loop. The final clip is
        // never chosen, so with three clips the first two take turns.
        const int last =
            CurrentPieceSnapClip >= 0 && CurrentPieceSnapClip < count - 1 ? CurrentPieceSnapClip : -1;
        int c = _Random.Range(0, last < 0 ? count - 1 : count - 2);
        if (last >= 0 && c >= last) ++c;
        CurrentPieceSnapClip = c;
    }
    return CurrentPieceSnapClip;
}

void SoundManager::PlayAudio(AudioType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= AudioClips.size()) return;
    std::shared_ptr<const Engine::AudioClip> clip = AudioClips[index];
    if (type == AudioType::PieceSnap) {
        if (const int c = NextPieceSnapClip(); c >= 0) clip = PieceSnapClips[static_cast<std::size_t>(c)];
    }
    if (SoundPreference::Read() && DefaultAS) DefaultAS->PlayOneShot(clip, AudioVolumes[index]);
    LastPlayedAudioType = type;
}

void SoundManager::PlayButtonSound() {
    PlayAudio(AudioType::ButtonClick);
}

void SoundManager::PlayPuzzleStartSound() {
    PlayAudio(AudioType::PuzzleStart);
}

void SoundManager::PlayPuzzleStart(int /*level*/) {
    // A new level supersedes a start sound still waiting for the one before, and the flag that
    // the player left by back speaks of the level now starting: it is set again if they leave it.
    if (_PuzzleStart) StopCoroutine(_PuzzleStart);
    Gameplay::ScreenEvents::BackButtonPressed = false;
    _PuzzleStart = StartCoroutine(PuzzleStartAfterDelay());
}

Engine::Routine SoundManager::PuzzleStartAfterDelay() {
    co_await Engine::WaitForSeconds(PuzzleStartDelay);
    _PuzzleStart = {};
    if (!Gameplay::ScreenEvents::BackButtonPressed) PlayPuzzleStartSound();
}

void SoundManager::EventLevelCompleted(int /*levelID*/) {
    PlayAudio(AudioType::PuzzleComplete);
}

void SoundManager::EventPieceSelected(Gameplay::Piece* /*piece*/) {
    PlayAudio(AudioType::PieceSelected);
}

void SoundManager::EventPieceDropped() {
    PlayAudio(AudioType::PieceDropped);
}

void SoundManager::Grouped() {
    if (DefaultAS && DefaultAS->isPlaying() && LastPlayedAudioType == AudioType::PieceSnap) return;
    PlayAudio(AudioType::PieceSnap);
}

void SoundManager::HandleLevelAppreciation(int /*levelID*/) {
    PlayAudio(AudioType::PlaceHolderSFX);
}

} // namespace Varnet::Services
