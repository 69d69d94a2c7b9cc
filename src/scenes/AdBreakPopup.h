#pragma once

namespace Engine {
class Canvas;
class GameObject;
} // namespace Engine

namespace Varnet::Scenes {

// The note shown for the moment an interstitial is being opened: a dimmed screen and a small
// card saying a short advert comes. It starts hidden; the screen manager shows and hides it.
class AdBreakPopup {
public:
    static Engine::GameObject* Build(Engine::Canvas* canvas);
};

} // namespace Varnet::Scenes
