/*
 * Builds colour and alpha tweens from a getter and setter that each hold a Ref to the renderer.
 * Both test the Ref on every call, and the renderer is also set as the tween's target, so its
 * destruction ends the tween.
 */
#include "platform/tweens/SpriteTweens.h"

#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tweens/Tweens.h"

namespace Engine {

Tween SpriteTweens::ColorTo(SpriteRenderer* renderer, Color endValue, float duration) {
    if (renderer == nullptr) {
        Debug::LogWarning("SpriteTweens: ColorTo got no renderer: no tween made");
        return {};
    }
    Ref<SpriteRenderer> r(renderer);
    return Tweens::To([r] { return r ? r->color() : Color(); },
                      [r](Color c) {
                          if (r) r->SetColor(c);
                      },
                      endValue, duration)
        .SetTarget(renderer);
}

Tween SpriteTweens::Fade(SpriteRenderer* renderer, float endAlpha, float duration) {
    if (renderer == nullptr) {
        Debug::LogWarning("SpriteTweens: Fade got no renderer: no tween made");
        return {};
    }
    Ref<SpriteRenderer> r(renderer);
    return Tweens::To([r] { return r ? r->color().a : 0.0f; },
                      [r](float a) {
                          // The current colour is read again at each step and only its alpha
                          // replaced, so changes made elsewhere to red, green and blue survive the
                          // fade.
                          if (r) r->SetColor(r->color().WithAlpha(a));
                      },
                      endAlpha, duration)
        .SetTarget(renderer);
}

} // namespace Engine
