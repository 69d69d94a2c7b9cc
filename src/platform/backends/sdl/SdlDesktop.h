#pragma once

namespace Engine::Sdl {

// Hands the system's browser and clipboard to the engine's services (UrlOpener, Clipboard).
// Needs SDL's video part, so only a run with a window calls it.
void InstallDesktopServices();

} // namespace Engine::Sdl
