#pragma once

namespace Varnet::Scenes {

// Registers every scene of the game with the engine, and the templates they instantiate.
void RegisterAll();

// The scene a launch opens first.
inline constexpr const char* StartScene = "Game";

} // namespace Varnet::Scenes
