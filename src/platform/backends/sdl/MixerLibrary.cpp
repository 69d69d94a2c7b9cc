/*
 * Fills a table of SDL_mixer function pointers, from the linked symbols under Emscripten and from
 * a shared library opened at run time elsewhere. Get hands Load to one process-wide LibraryTable;
 * Load answers with an empty string for success and with the reason for a failure.
 */
#include "platform/backends/sdl/MixerLibrary.h"

#include "platform/core/LibraryTable.h"
#if !defined(__EMSCRIPTEN__)
#include "platform/core/SharedLibrary.h"
#endif

namespace Engine::Sdl {

namespace {

// Never destroyed: clips, clients and their threads still call through it while statics end.
LibraryTable<MixerLibrary>& Table() {
    static LibraryTable<MixerLibrary>& table = *new LibraryTable<MixerLibrary>;
    return table;
}

#if defined(__EMSCRIPTEN__)
std::string Load(MixerLibrary& f) {
    // Values go to the fields by position, so this order must match the struct's. Several
    // functions share the type int(int), such as Mix_HaltChannel and Mix_Playing, and swapping
    // those would still compile.
    f = MixerLibrary{&Mix_OpenAudio, &Mix_CloseAudio, &Mix_QuerySpec,   &Mix_AllocateChannels,
                     &Mix_LoadWAV,   &Mix_FreeChunk,  &Mix_PlayChannel, &Mix_HaltChannel,
                     &Mix_Playing,   &Mix_Volume,     &Mix_MasterVolume};
    return {};
}
#else
// Mix_LoadWAV and Mix_PlayChannel are functions (not macros) from SDL_mixer 2.6 on.
std::string Load(MixerLibrary& f) {
    std::string error;
    const SharedLibrary library = SharedLibrary::Open({"libSDL2_mixer-2.0.so.0"}, error);
    if (!library.IsOpen()) return "SDL_mixer could not be loaded (" + error + ")";
    std::string missing;
    // Every Bind gets the same string, so one check after the last covers them all.
    library.Bind(f.OpenAudio, "Mix_OpenAudio", missing);
    library.Bind(f.CloseAudio, "Mix_CloseAudio", missing);
    library.Bind(f.QuerySpec, "Mix_QuerySpec", missing);
    library.Bind(f.AllocateChannels, "Mix_AllocateChannels", missing);
    library.Bind(f.LoadWAV, "Mix_LoadWAV", missing);
    library.Bind(f.FreeChunk, "Mix_FreeChunk", missing);
    library.Bind(f.PlayChannel, "Mix_PlayChannel", missing);
    library.Bind(f.HaltChannel, "Mix_HaltChannel", missing);
    library.Bind(f.Playing, "Mix_Playing", missing);
    library.Bind(f.Volume, "Mix_Volume", missing);
    library.Bind(f.MasterVolume, "Mix_MasterVolume", missing);
    // One absent function fails the whole load, so callers use the pointers without testing each
    // for null.
    if (!missing.empty()) return library.name() + " is too old (it lacks " + missing + ")";
    return {};
}
#endif

} // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    return Table().Get(Load, error);
}

void MixerLibrary::ResetForTesting() {
    Table().Reset();
}

} // namespace Engine::Sdl
