#pragma once

#include "AssetWriter.h"
#include "PieceSet.h"

namespace Varnet::Art {

// The two pictures: the app icon and "SharedImage", the picture the share sheet sends. Both are
// made of real pieces of the default theme.
class PictureArt {
public:
    static void Draw(AssetWriter& out, const PieceSet& pieces);
};

} // namespace Varnet::Art
