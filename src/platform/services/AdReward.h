#pragma once

#include <string>

namespace Engine {

// What a rewarded advert pays, as the network names it; the game decides what it means.
struct AdReward {
    std::string Type;
    double Amount = 0.0;
};

} // namespace Engine
