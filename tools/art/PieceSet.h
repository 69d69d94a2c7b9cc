#pragma once

#include "PieceArt.h"

#include <array>
#include <map>
#include <string>

namespace Varnet::Art {

// Every image of one theme, keyed the way the theme table names them.
struct PieceSet {
    int Theme = 1;
    std::array<PieceArt::Image, 4> Bodies;          // "Pieces/1" … "Pieces/4"
    std::array<PieceArt::Image, 4> Outlines;        // "Outlines/1" … "Outlines/4"
    std::map<std::string, PieceArt::Image> Shadows; // "A1" … "D4"
    std::array<PieceArt::Image, 4> Keys;            // indexed by Side

    static PieceSet Make(int theme);
};

} // namespace Varnet::Art
