/*
 * Copies SDL's path into a string, frees SDL's buffer and strips trailing slashes, sparing a lone
 * "/".
 */
#include "platform/backends/sdl/SdlPaths.h"

#include <SDL.h>

namespace Engine::Sdl {

std::string DefaultPersistentDataPath() {
    char* path = SDL_GetPrefPath("Varnet", "Prismory");
    if (path == nullptr) return {};
    std::string out(path);
    SDL_free(path);
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

} // namespace Engine::Sdl
