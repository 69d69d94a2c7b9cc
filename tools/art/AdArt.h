#pragma once

#include "AssetWriter.h"

namespace Varnet::Art {

// The house adverts' pictures, one per mode and one for the themes, and the parts of their
// cards: the banner strip and the small "Ad" tag.
class AdArt {
public:
    static void Draw(AssetWriter& out);
};

} // namespace Varnet::Art
