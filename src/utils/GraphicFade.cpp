/*
 * Fades all graphics under an object by starting one linear tween per graphic. Both directions
 * begin with Capture, which settles running tweens and records the alphas; In uses them as its
 * targets, and Out returns them so that the caller can pass them to Restore.
 */
#include "utils/GraphicFade.h"

#include "platform/core/GameObject.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTweens.h"

namespace Varnet::Utils {

GraphicFade::Alphas GraphicFade::Capture(Engine::GameObject* object) {
    Alphas out;
    if (object == nullptr) return out;
    for (Engine::Graphic* g : object->GetComponentsInChildren<Engine::Graphic>(true)) {
        // A fade still running from an earlier call would leave its half-way alpha as the target.
        Engine::Tweens::Kill(g, true);
        out.emplace_back(g, g->color().a);
    }
    return out;
}

void GraphicFade::In(Engine::GameObject* object, float duration, float delay, bool realTime) {
    for (const auto& [graphic, alpha] : Capture(object)) {
        // Cleared right away rather than by the tween, so nothing shows during the delay.
        graphic->SetAlpha(0.0f);
        Engine::UiTweens::Fade(graphic.Get(), alpha, duration)
            .SetEase(Engine::Ease::Linear)
            .SetDelay(delay)
            .SetUpdate(realTime);
    }
}

GraphicFade::Alphas GraphicFade::Out(Engine::GameObject* object, float duration) {
    Alphas alphas = Capture(object);
    for (const auto& [graphic, alpha] : alphas)
        Engine::UiTweens::Fade(graphic.Get(), 0.0f, duration).SetEase(Engine::Ease::Linear);
    return alphas;
}

void GraphicFade::Restore(const Alphas& alphas) {
    for (const auto& [graphic, alpha] : alphas) {
        if (!graphic) continue;
        // Killed before the alpha is written, or a fade still running would overwrite it on its
        // next step.
        Engine::Tweens::Kill(graphic.Get());
        graphic->SetAlpha(alpha);
    }
}

} // namespace Varnet::Utils
