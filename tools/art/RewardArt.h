#pragma once

#include "AssetWriter.h"

namespace Varnet::Art {

// Stars, the chest with its glow, the power-up badges and the icon glyphs.
class RewardArt {
public:
    static void Draw(AssetWriter& out);
};

} // namespace Varnet::Art
