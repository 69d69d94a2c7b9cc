#pragma once

namespace Varnet::Scenes {

// The scene a launch opens first: a quiet title screen whose Consent component runs the consent
// check, shows the consent form when the player must be asked, and then opens the game scene.
class StartupScene {
public:
    static constexpr const char* Name = "Startup";
    static void Register();
    static void Build();
};

} // namespace Varnet::Scenes
