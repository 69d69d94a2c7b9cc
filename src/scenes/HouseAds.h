#pragma once

namespace Engine {
class LocalAdNetwork;
}

namespace Varnet::Scenes {

// What the local ad network serves in this game: house adverts for our own modes and themes,
// drawn in the interface's look.
class HouseAds {
public:
    static void Configure(Engine::LocalAdNetwork& network);
};

} // namespace Varnet::Scenes
