#pragma once

#include <algorithm>
#include <cmath>

namespace Engine {

// A banner's size in density-independent pixels (1 dp = 3 px on the 1080-pixel-wide reference
// canvas). An anchored adaptive banner's height is picked by the network from its width: 15 % of
// it, never under 50 dp nor over 90 dp, as phone banners are cut.
struct AdSize {
    static constexpr int FullWidth = -1; // the screen's width, resolved by the network

    int WidthDp = 320;
    int HeightDp = 50;
    bool Adaptive = false;

    static AdSize PortraitAnchoredAdaptive(int widthDp) { return {widthDp, AdaptiveHeight(widthDp), true}; }
    static int AdaptiveHeight(int widthDp) {
        return std::clamp(static_cast<int>(std::lround(widthDp * 0.15)), 50, 90);
    }
};

} // namespace Engine
