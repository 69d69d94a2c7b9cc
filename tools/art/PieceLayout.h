#pragma once

#include <array>
#include <string>
#include <vector>

namespace Varnet::Art {

// The sides in the order (and with the values) the game's Direction uses.
enum class Side { Up = 0, Right = 1, Left = 2, Down = 3 };

// The geometry contract between the piece images and the piece templates; tools/art/README.md
// states it in words. Sizes are texture pixels.
class PieceLayout {
public:
    static constexpr int Cell = 256;     // one board cell; pieces use Cell pixels per unit
    static constexpr int TabRoom = 64;   // room beyond the cell on each side that carries a tab
    static constexpr int KeyWidth = 160; // a key image is KeyWidth along its edge, TabRoom deep
    static constexpr int OutlineMargin = 6;
    static constexpr int ShadowMargin = 24;
    static constexpr int ShadowDrop = 6;

    // What one side of a body image looks like in its own orientation.
    enum class SideKind { Straight, Tab, Notch };
    // Body images "Pieces/1" … "Pieces/4", sides indexed by Side.
    static const std::array<SideKind, 4>& Body(int body);

    // Counter-clockwise quarter turns of a side (z rotation of +90 degrees per turn).
    static Side Turn(Side side, int quarterTurns);
    static Side Mirror(Side side); // left and right swap
    // The z rotation, in degrees, that turns something facing `from` to face `to`.
    static int RotationBetween(Side from, Side to);
    static const char* KeyImage(Side side);  // "top", "right", "left", "bottom"
    static const char* ChildName(Side side); // "Key Up", …

    // The body orientation each shadow number stands for: 1 = 0, 2 = -90, 3 = 180, 4 = +90.
    static int ShadowQuarterTurns(int number);
    // Shadow letter per body: A for body 4, B for 3, C for 1, D for 2.
    static char ShadowLetter(int body);

    struct Key {
        Side side;    // the child "Key <side>"
        Side image;   // which "Keys/<image>" it shows
        int rotation; // its z rotation in degrees
    };
    struct Template {
        int body;           // "Pieces/<body>", "Outlines/<body>"
        int rotation;       // z rotation of Main and Outline, degrees
        bool mirrored;      // Main, Outline and Shadow mirrored in x about the pivot, before turning
        std::string shadow; // "Shadows/<shadow>", never rotated
        std::vector<Key> keys;
    };
    // Templates 0-16 as the theme table assigns their images, each with the turn (and, for three
    // corners, the mirror) that makes it show the edges of its shape in the board parameters.
    static const std::vector<Template>& Templates();

    // The edge ("F", "K", "H") each side of a template shows, in Up, Right, Left, Down order.
    static std::string Edges(const Template& t);
    // Empty when every template is self-consistent: keys exactly on the sides where the turned
    // body has tabs, each key image turned onto its side, the shadow drawn for the body as
    // placed. Otherwise the first problem found.
    static std::string Check();
};

} // namespace Varnet::Art
