#pragma once

namespace Varnet::Services {

// The game's store pages, linked from the share message and the review card.
struct StoreLinks {
    static constexpr const char* Android =
        "https://play.google.com/store/apps/details?id=com.varnet.prismory";
    static constexpr const char* IOS = "https://apps.apple.com/app/prismory";
};

} // namespace Varnet::Services
