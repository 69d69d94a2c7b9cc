#pragma once

namespace Varnet::Scenes {

// The game scene "Game": camera, the "Gameplay" root every board is placed under, the gathering
// point of the dealing flights, the level manager, the save component, the tray and the canvas.
class GameScene {
public:
    static constexpr const char* Name = "Game";
    // Registers the scene with the engine.
    static void Register();
    // Builds the scene's objects into the active scene (the registered builder calls it).
    static void Build();
};

} // namespace Varnet::Scenes
