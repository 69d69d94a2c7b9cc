#pragma once

namespace Varnet::Scenes {

// Registers every scene of the game with the engine, and the templates they instantiate.
void RegisterAll();

// Registers the loader of every asset type the scenes load by resource path: sprites, the
// settings, levels and their colour and board data. Registering drops the resource cache, so it
// belongs at start-up, after the resource root is set.
void RegisterAssetTypes();

// The scene a launch opens first.
inline constexpr const char* StartScene = "Game";

} // namespace Varnet::Scenes
