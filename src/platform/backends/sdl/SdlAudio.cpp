/*
 * Plays clips through SDL_mixer, or times them with a NullAudioBackend when the mixer or the
 * device is not available. LoadClip puts a Chunk that knows only its path behind the clip; Play
 * opens the device, decodes the chunk if needed, starts a channel and records a new voice number
 * for it in _channelVoice. Stop, IsPlaying and SetVolume look the voice up there, so a voice whose
 * channel has been reused is no longer found. Once _timed exists it takes these calls instead, as
 * the voice numbers are then its own.
 */
#include "platform/backends/sdl/SdlAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/backends/null/NullAudioBackend.h"
#include "platform/backends/sdl/MixerLibrary.h"
#include "platform/core/Debug.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Engine::Sdl {

struct SdlAudio::Chunk {
    std::string path;
    const MixerLibrary* mix = nullptr; // set once decoded
    Mix_Chunk* samples = nullptr;
    bool failed = false; // decoding failed once; not tried again

    ~Chunk() {
        // Play sets mix right after a successful decode, so mix is valid whenever samples is not
        // null.
        if (samples != nullptr) mix->FreeChunk(samples);
    }
};

namespace {
constexpr int MaxChannels = 64;

// Maps 0..1 to the mixer's 0..128: 0.5 gives 64, while 1.7 is clamped to 1 and gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

SdlAudio::Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || !clip->backendData()) return nullptr;
    // The chunk is this backend's own cache behind an immutable clip (main thread only).
    return static_cast<SdlAudio::Chunk*>(const_cast<void*>(clip->backendData().get()));
}
} // namespace

std::shared_ptr<SdlAudio> SdlAudio::Create(int channels) {
    return std::shared_ptr<SdlAudio>(new SdlAudio(std::clamp(channels, 1, MaxChannels)));
}

std::shared_ptr<SdlAudio> SdlAudio::Open(int channels) {
    std::shared_ptr<SdlAudio> audio = Create(channels);
    return audio->EnsureOpen() ? audio : nullptr;
}

SdlAudio::SdlAudio(int channels) : _channels(channels) {}

SdlAudio::~SdlAudio() {
    // Only the Open state holds the device and the audio subsystem; a failed EnsureOpen has
    // already given back what it took.
    if (_state != State::Open) return;
    _mix->HaltChannel(-1);
    _mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::EnsureOpen() {
    // The first outcome is final: after a failure the device is not tried again.
    if (_state != State::Closed) return _state == State::Open;
    _state = State::Failed;
    std::string error;
    _mix = MixerLibrary::Get(error);
    if (_mix == nullptr) {
        Debug::LogError("SdlAudio: " + error + "; sounds are silent");
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("SdlAudio: no audio (") + SDL_GetError() + "); sounds are silent");
    } else if (_mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogError(std::string("SdlAudio: the audio device could not be opened (") + Mix_GetError() +
                        "); sounds are silent");
        // Balances the SDL_InitSubSystem above, since the destructor does nothing in the Failed
        // state.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        _state = State::Open;
        // The table is sized by the count the mixer reports, which may differ from the one asked
        // for. A 0 marks a channel that has not started a voice.
        _channelVoice.assign(static_cast<std::size_t>(_mix->AllocateChannels(_channels)), 0);
        // A listener volume set before the device opened was only stored; it takes effect here.
        _mix->MasterVolume(MixVolume(_listenerVolume));
        return true;
    }
    _timed = std::make_unique<NullAudioBackend>();
    _timed->SetListenerVolume(_listenerVolume);
    return false;
}

std::shared_ptr<const AudioClip> SdlAudio::LoadClip(const std::string& path, std::string& error) {
    WavFile::Info info;
    if (!WavFile::ReadInfo(path, info, error)) return nullptr;
    auto chunk = std::make_shared<Chunk>();
    chunk->path = path;
    return std::make_shared<const AudioClip>(std::filesystem::path(path).stem().string(), info.length,
                                             info.frequency, info.channels, std::move(chunk));
}

int SdlAudio::ChannelOf(int voice) const {
    auto it = std::find(_channelVoice.begin(), _channelVoice.end(), voice);
    // Voice 0 means no sound and also fills the unused channels, so without this test it would
    // match one of them.
    return voice != 0 && it != _channelVoice.end() ? static_cast<int>(it - _channelVoice.begin()) : -1;
}

int SdlAudio::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    Chunk* chunk = ChunkOf(clip);
    if (chunk == nullptr) return 0;
    if (!EnsureOpen()) return _timed->Play(clip, volume, loop);
    if (chunk->samples == nullptr) {
        if (chunk->failed) return 0;
        chunk->samples = _mix->LoadWAV(chunk->path.c_str());
        if (chunk->samples == nullptr) {
            chunk->failed = true;
            Debug::LogError("SdlAudio: cannot decode '" + chunk->path + "' (" + Mix_GetError() + ")");
            return 0;
        }
        chunk->mix = _mix;
    }
    // Channel -1 asks for any free channel. The last argument counts repeats: -1 loops without
    // end, 0 plays once.
    int channel = _mix->PlayChannel(-1, chunk->samples, loop ? -1 : 0);
    // Doubling is capped: 16 channels grow to 32 and then 64, and 40 go straight to 64.
    if (channel < 0 && channelCount() < MaxChannels) {
        // Every channel busy: make room rather than drop a tap's sound.
        _channelVoice.resize(
            static_cast<std::size_t>(_mix->AllocateChannels(std::min(channelCount() * 2, MaxChannels))), 0);
        channel = _mix->PlayChannel(-1, chunk->samples, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= channelCount()) return 0;
    // A mixer channel keeps the volume of its previous sound, so it is set for every play.
    _mix->Volume(channel, MixVolume(volume));
    int voice = _nextVoice++;
    _channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudio::Stop(int voice) {
    if (_timed) return _timed->Stop(voice);
    if (int channel = ChannelOf(voice); channel >= 0) _mix->HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int voice) const {
    if (_timed) return _timed->IsPlaying(voice);
    int channel = ChannelOf(voice);
    return channel >= 0 && _mix->Playing(channel) != 0;
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (_timed) return _timed->SetVolume(voice, volume);
    if (int channel = ChannelOf(voice); channel >= 0) _mix->Volume(channel, MixVolume(volume));
}

void SdlAudio::SetListenerVolume(float volume) {
    _listenerVolume = volume;
    if (_timed) _timed->SetListenerVolume(volume);
    if (_state == State::Open) _mix->MasterVolume(MixVolume(volume));
}

} // namespace Engine::Sdl
