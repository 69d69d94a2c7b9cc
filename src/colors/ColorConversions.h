#pragma once

#include "platform/math/Color.h"

namespace Varnet::Colors {

// Conversions between the engine's RGB colours and HSL. Stateless.
class ColorConversions {
public:
    // Each component in [0, 1]; the hue is a fraction of a full turn.
    struct HSL {
        float h = 0.0f;
        float s = 0.0f;
        float l = 0.0f;
    };

    // Alpha is ignored. Greys, black and white have h = 0 and s = 0.
    static HSL ColortoHSL(const Engine::Color& color);
    // The result always has alpha 1.
    static Engine::Color HSLtoColor(const HSL& hsl);
    // One channel of the HSL to RGB conversion; x is the channel's hue, wrapped once into [0, 1].
    static float HUEtoRGB(float m1, float m2, float x);
};

} // namespace Varnet::Colors
