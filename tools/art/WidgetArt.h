#pragma once

#include "AssetWriter.h"

namespace Varnet::Art {

// The interface set: buttons, panels, tabs, toggle, slider, badges, level buttons, banner and
// the leaderboard pieces. Nine-slice sprites carry borders that keep corners and shadows whole.
class WidgetArt {
public:
    static void Draw(AssetWriter& out);
};

} // namespace Varnet::Art
