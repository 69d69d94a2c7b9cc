#pragma once

#include <string>

namespace Varnet::Scenes {

// The piece and holder templates that the board parameters name, one of each per shape, built
// by factories registered under "Prefabs/Game/Pieces/Piece <k>" and "Prefabs/Game/Holders/Holder
// <k>".
//
// A piece is a root tagged "Piece" on PieceLayer with a Piece component (probing HolderLayer,
// where the board cells, the tray and its slots all lie), a one-unit BoxCollider2D and the
// children "Main", "Outline", "Shadow", one "Key <Side>" (with its Key marker) per side where
// shape k has a tab, and "Dot", each with a SpriteRenderer whose image comes from
// "Sprites/Pieces/<theme folder>/..." as the theme table lays out. A holder is a root tagged
// "BoardHolder" on HolderLayer with a BoardHolder component, the same collider and one sprite
// child, "Sprite", shaped like the piece's body.
//
// How the art lines up (the full contract is in tools/art/README.md): every child sits at the
// piece's centre and only turns or mirrors. Bodies ("Pieces/1" .. "/4") carry their own tabs and
// notches and are drawn upright; each template turns "Main" and "Outline" so the body's sides land
// where its shape wants them, and mirrors them first (local scale x = -1) for the three corners
// whose tab and notch lie the other way round from body 1's. Tab images are named after the side
// their tab points to; each "Key <Side>" child turns its image onto <Side>. Shadows are drawn
// already turned, so "Shadow" only mirrors. Until an image exists its renderer still records the
// path it wants (see BoardGenerator::LoadSprite).
class PieceTemplates {
public:
    static constexpr int Count = 17;
    static constexpr int PieceLayer = 8;
    // Everything a piece can land in: board cells, the tray and its slots.
    static constexpr int HolderLayer = 9;
    // Draw orders of a resting piece: the tabs and the outline 1 above the body, the shadow 1
    // below it; holders under the highlight (55).
    static constexpr int MainOrder = 60;
    static constexpr int HolderOrder = 50;

    static std::string PiecePath(int k);
    static std::string HolderPath(int k);

    // Registers the 2 x Count templates with Engine::Prefabs (again is harmless).
    static void Register();
};

} // namespace Varnet::Scenes
