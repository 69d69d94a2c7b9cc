#pragma once

namespace Varnet::Scenes {

// Registers every scene of the game with the engine, and the templates they instantiate.
void RegisterAll();

// Registers the loader of every asset type the scenes load by resource path: sprites, the
// settings, levels and their colour and board data. Registering drops the resource cache, so it
// belongs at start-up, after the resource root is set.
void RegisterAssetTypes();

// The scene a launch opens first: the start-up scene, which opens "Game" once the consent check
// is over.
inline constexpr const char* StartScene = "Startup";
// The game scene itself, for tests and tools that start there.
inline constexpr const char* GameSceneName = "Game";

} // namespace Varnet::Scenes
