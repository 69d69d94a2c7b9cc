#pragma once

#include <string>

namespace Engine::Sdl {

// SDL's per-user preference folder for "Varnet"/"Prismory", created if missing; empty on failure.
std::string DefaultPersistentDataPath();

} // namespace Engine::Sdl
