#pragma once

#include <string>

namespace Engine {

// One house advert: what its card says and shows. The game supplies its own.
struct HouseAdCreative {
    std::string Title;
    std::string Body;       // the full-screen cards' sentence
    std::string BannerLine; // the banner's shorter line
    std::string ArtSprite;  // resource path of the card's picture; empty: none
};

} // namespace Engine
