#pragma once

namespace Varnet::Scenes {

// The engine's widgets on one calm screen: world sprites stacked by draw order, a strip of
// pieces clipped by a sprite mask, a nine-slice panel with rich text, a button that counts its
// taps, a slider bound to a label and a colour, and a list that scrolls by drag. Laid out on
// the 1080×1920 reference and scaled with the screen; a taller screen shows more of the list.
class ShowcaseScene {
public:
    static constexpr const char* Name = "Showcase";

    // Registers the scene with the engine under Name.
    static void Register();
    // Builds the scene's objects into the scene being loaded.
    static void Build();
};

} // namespace Varnet::Scenes
