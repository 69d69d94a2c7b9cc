#pragma once

#include <string>
#include <vector>

namespace Engine {

// What the game tells the ad network about one load: for now only the keywords that say which
// placement asks, so the network can tell its own reports apart.
struct AdRequest {
    std::vector<std::string> Keywords;

    AdRequest& AddKeyword(std::string keyword) {
        Keywords.push_back(std::move(keyword));
        return *this;
    }
};

} // namespace Engine
