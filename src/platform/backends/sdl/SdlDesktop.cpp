/*
 * Registers two callbacks, one opening a URL and one setting the clipboard text, each turning
 * SDL's 0 into true.
 */
#include "platform/backends/sdl/SdlDesktop.h"

#include "platform/services/Clipboard.h"
#include "platform/services/UrlOpener.h"

#include <SDL.h>

namespace Engine::Sdl {

void InstallDesktopServices() {
    UrlOpener::Set([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    Clipboard::Set([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
}

} // namespace Engine::Sdl
