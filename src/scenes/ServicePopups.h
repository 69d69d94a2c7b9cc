#pragma once

namespace Engine {
class Canvas;
} // namespace Engine

namespace Varnet::Scenes {

// The cards and notices the local outside services ask the game to draw, built onto a canvas:
// the consent form, the review card and the share notice. Each starts hidden, over everything
// else on its canvas.
class ServicePopups {
public:
    static void BuildConsentPopup(Engine::Canvas* canvas);
    static void BuildReviewCard(Engine::Canvas* canvas);
    static void BuildShareNotice(Engine::Canvas* canvas);
};

} // namespace Varnet::Scenes
