/*
 * Hides the row of stars and plays it back with delayed tweens. PlayStarAnimation gets the number
 * from StarCount, resets the row, then gives each star a fade, a punch and a sound that share one
 * delay, so picture and sound stay together. ResetView stops them again by their targets: the
 * view, each star and each star's transform.
 */
#include "effects/StarSystemView.h"

#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ModeStars.h"
#include "platform/core/Transform.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "save/MotionPreference.h"

namespace Varnet::Effects {

int StarSystemView::StarCount() const {
    if (RVButtonClicked && RVButtonClicked()) return 3;
    return Gameplay::ModeStars::Gained(Gameplay::LevelManager::Mode);
}

void StarSystemView::ResetView() {
    Engine::Tweens::Kill(this);
    for (const Engine::Ref<Engine::Image>& outline : EmptyStars)
        if (outline) outline->SetAlpha(1.0f);
    for (const Engine::Ref<Engine::Image>& star : Stars) {
        if (!star) continue;
        Engine::Tweens::Kill(star.Get());
        Engine::Tweens::Kill(star->transform());
        star->SetAlpha(0.0f);
        // A punch stopped halfway would leave the star at an odd size.
        star->transform()->SetLocalScale(Engine::Vector3::One());
    }
    _Shown = 0;
}

void StarSystemView::PlayStarAnimation(float duration) {
    const int count = StarCount();
    if (count <= 0) return;
    // A replay (the video's reward) starts the row over, so every star is seen to arrive.
    ResetView();
    _Shown = count < static_cast<int>(Stars.size()) ? count : static_cast<int>(Stars.size());
    const bool still = Save::MotionPreference::Reduced();
    for (int k = 1; k <= _Shown; ++k) {
        Engine::Image* star = Stars[static_cast<std::size_t>(k - 1)].Get();
        // With a duration of 0.6 the stars start at 0, 0.2 and 0.4 seconds, so each begins while
        // the one before is still moving.
        const float at = duration / 3.0f * static_cast<float>(k - 1);
        if (star != nullptr) {
            if (!still)
                Engine::Tweens::PunchScale(star->transform(), {Punch, Punch, Punch}, duration, 2, 1.0f)
                    .SetEase(Engine::Ease::Flash)
                    .SetDelay(at);
            Engine::UiTweens::Fade(star, 1.0f, duration).SetDelay(at);
        }
        // Targeting the view lets ResetView cancel sounds still waiting; the reference covers a
        // view that has gone by then.
        Engine::Ref<StarSystemView> self = this;
        Engine::Tweens::Delay(at, [self, k] {
            if (self && self->PlayStarSound) self->PlayStarSound(k);
        }).SetTarget(this);
    }
}

} // namespace Varnet::Effects
