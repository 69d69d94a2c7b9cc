#pragma once

#include "platform/core/Ref.h"

#include <utility>
#include <vector>

namespace Engine {
class GameObject;
class Graphic;
} // namespace Engine

namespace Varnet::Utils {

// What reduced motion shows instead of a flight or a spring: the graphics of an object fading in
// where they are going to be, or out where they are, over the time the motion would have taken.
class GraphicFade {
public:
    // Each graphic under the object (itself included) and the alpha it had.
    using Alphas = std::vector<std::pair<Engine::Ref<Engine::Graphic>, float>>;

    // From clear to the alphas they have now, over `duration` after `delay`; real time with
    // `realTime`, as the popups' own motions run.
    static void In(Engine::GameObject* object, float duration, float delay = 0.0f, bool realTime = false);
    // From the alphas they have now to clear; returns those alphas for Restore.
    static Alphas Out(Engine::GameObject* object, float duration);
    // Ends any fade on them and puts the alphas back.
    static void Restore(const Alphas& alphas);

private:
    static Alphas Capture(Engine::GameObject* object);
};

} // namespace Varnet::Utils
