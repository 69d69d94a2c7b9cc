#pragma once

#include "platform/math/Color.h"
#include "platform/tweens/Tween.h"

namespace Engine {

class SpriteRenderer;

// Colour and alpha tweens of world sprites, bound to the renderer (a destroyed one ends the tween
// quietly). A null renderer makes no tween (one warning; empty handle).
class SpriteTweens {
public:
    static Tween ColorTo(SpriteRenderer* renderer, Color endValue, float duration);
    static Tween Fade(SpriteRenderer* renderer, float endAlpha, float duration);
};

} // namespace Engine
