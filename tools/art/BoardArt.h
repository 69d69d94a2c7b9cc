#pragma once

#include "AssetWriter.h"

namespace Varnet::Art {

// The world-space art around the pieces: the plain square, the cells, the board plate, the
// tray and its slots, the hint dot, the keyboard's highlight ring.
class BoardArt {
public:
    static void Draw(AssetWriter& out);
};

} // namespace Varnet::Art
