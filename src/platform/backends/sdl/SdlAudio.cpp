#include "platform/backends/sdl/SdlAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Engine::Sdl {

namespace {
constexpr int MaxChannels = 64;

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::shared_ptr<SdlAudio> SdlAudio::Open(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("SdlAudio: no audio (") + SDL_GetError() + "); sounds are silent");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogError(std::string("SdlAudio: the audio device could not be opened (") + Mix_GetError() +
                        "); sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::shared_ptr<SdlAudio>(new SdlAudio(std::clamp(channels, 1, MaxChannels)));
}

SdlAudio::SdlAudio(int channels)
    : _channelVoice(static_cast<std::size_t>(Mix_AllocateChannels(channels)), 0) {}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const AudioClip> SdlAudio::LoadClip(const std::string& path, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        error = Mix_GetError();
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    int bytesPerFrame = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels);
    double length = frequency > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame / frequency : 0.0;
    std::shared_ptr<const void> data(
        chunk, [](const void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(const_cast<void*>(c))); });
    return std::make_shared<const AudioClip>(std::filesystem::path(path).stem().string(), length, frequency,
                                             channels, std::move(data));
}

int SdlAudio::ChannelOf(int voice) const {
    auto it = std::find(_channelVoice.begin(), _channelVoice.end(), voice);
    return voice != 0 && it != _channelVoice.end() ? static_cast<int>(it - _channelVoice.begin()) : -1;
}

int SdlAudio::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip || !clip->backendData()) return 0;
    auto* chunk = static_cast<Mix_Chunk*>(const_cast<void*>(clip->backendData().get()));
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && channelCount() < MaxChannels) {
        // Every channel busy: make room rather than drop a tap's sound.
        _channelVoice.resize(
            static_cast<std::size_t>(Mix_AllocateChannels(std::min(channelCount() * 2, MaxChannels))), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= channelCount()) return 0;
    Mix_Volume(channel, MixVolume(volume));
    int voice = _nextVoice++;
    _channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudio::Stop(int voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::SetListenerVolume(float volume) {
    Mix_MasterVolume(MixVolume(volume));
}

} // namespace Engine::Sdl
