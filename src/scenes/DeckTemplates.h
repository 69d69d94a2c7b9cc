#pragma once

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace Varnet::Gameplay {
class Deck;
}

namespace Varnet::Scenes {

// Where a tray sits on the screen, in canvas units of the 1080 x 1920 reference.
struct TrayOptions {
    float ReferenceY = 260.0f;       // the strip's centre line above the bottom edge
    float RightMarkerInset = 118.0f; // the row's right end, left of the right edge
};

// The tray's slot template ("Prefabs/Game/Deck Holder") and the whole tray as a scene holds it:
//
//   Deck UI           DeckUI reading the arrows (only when the scene has none yet)
//   Deck              tag "Deck" on HolderLayer: BoxCollider2D, Deck, SpriteGroup
//     Content         the scrolling strip the slots are built on
//     Frame           TrayFrame: world-unit layout of what follows
//       Background    the strip's plate
//       Mask          SpriteMask that keeps tray pieces (and slots) inside the strip
//       Left Arrow    tag "DeckButton" on ButtonLayer: sprite, BoxCollider2D, DeckButton
//       Right Arrow
//
// With a canvas, two markers go under it: "Deck Reference" (sets the deck's y at each level
// start) and "Most Right Holder Reference" (the right end of the row); without one the tray
// sits at its parent's origin and the row ends at the mirror of its start.
class DeckTemplates {
public:
    static constexpr const char* SlotPath = "Prefabs/Game/Deck Holder";
    static constexpr const char* SlotSprite = "Sprites/Deck Slot";
    static constexpr const char* BackgroundSprite = "Sprites/Tray Background";
    static constexpr const char* MaskSprite = "Sprites/Tray Mask";
    static constexpr const char* LeftArrowSprite = "Sprites/UI/Icons/Arrow Left";
    static constexpr const char* RightArrowSprite = "Sprites/UI/Icons/Arrow Right";
    static constexpr int ButtonLayer = 10;
    static constexpr int BackgroundOrder = 40;
    static constexpr int SlotOrder = 45;
    static constexpr int ButtonOrder = 70;

    // Registers the slot template with Engine::Prefabs (again is harmless).
    static void Register();

    // Builds a tray under `parent` (a root when null) and returns its deck. The components
    // wake together once the tray is complete, so call it while building a scene or at run
    // time alike; a main camera must already be live (or come earlier in the scene).
    static Gameplay::Deck* BuildTray(Engine::Transform* parent, Engine::Canvas* canvas = nullptr,
                                     TrayOptions options = {});
};

} // namespace Varnet::Scenes
