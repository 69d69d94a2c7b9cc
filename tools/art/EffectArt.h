#pragma once

#include "AssetWriter.h"

namespace Varnet::Art {

// The tutorial hand and its marks, and the particles: confetti, background bokeh, sparkles.
class EffectArt {
public:
    static void Draw(AssetWriter& out);
};

} // namespace Varnet::Art
