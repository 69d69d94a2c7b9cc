#pragma once

#include "platform/math/Color.h"

#include <string>

namespace Engine {

// The colours and sprites the house-advert cards are drawn with. The game gives its own look;
// empty sprite paths draw plain shapes.
struct HouseAdLook {
    Color Screen{0.925f, 0.933f, 0.953f, 1.0f}; // behind a full-screen card
    Color Card = Color::White();
    Color Ink{0.27f, 0.31f, 0.38f, 1.0f};
    Color Accent{0.36f, 0.66f, 0.64f, 1.0f};
    Color AccentDark{0.27f, 0.54f, 0.53f, 1.0f};
    Color Track{0.918f, 0.902f, 0.878f, 1.0f};
    std::string CardSprite;        // nine-slice card
    std::string BannerSprite;      // nine-slice strip
    std::string RoundButtonSprite; // the close control's face
    std::string CloseIcon;
    std::string TrackSprite; // the rewarded countdown's track and fill, nine-slice
    std::string FillSprite;
    std::string TagSprite; // the small "Ad" tag, nine-slice
};

} // namespace Engine
