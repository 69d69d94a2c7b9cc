#pragma once

#include <SDL_mixer.h>

#include <string>

namespace Engine::Sdl {

// The SDL_mixer functions the audio backend calls. Natively the library is opened on first use
// rather than linked, so a run that plays no sound never maps it and the decoders it brings
// (FluidSynth, GLib, JACK, libsndfile, PulseAudio, ...). The browser build links it as before.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_MasterVolume) MasterVolume = nullptr;

    // Opened by the first call and kept for the run; null with the reason in error when the
    // library is missing or lacks a function. Main thread.
    static const MixerLibrary* Get(std::string& error);
    // The next Get opens again (through SharedLibrary's test loader).
    static void ResetForTesting();
};

} // namespace Engine::Sdl
