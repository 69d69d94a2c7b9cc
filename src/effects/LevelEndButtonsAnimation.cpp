/*
 * Collapses the slots on enable, then leaves the spring to an outside caller or schedules it
 * itself through two nested delays, the second of which reports the arrival. The springs are
 * attached to the slots and the delays to the component, so closing the popup has to kill both
 * groups. ButtonsIn judges by the slots' tweens and scales instead of a flag, so its answer holds
 * whoever started the spring.
 */
#include "effects/LevelEndButtonsAnimation.h"

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/Tweens.h"
#include "save/MotionPreference.h"
#include "utils/GraphicFade.h"

#include <cmath>

namespace Varnet::Effects {

void LevelEndButtonsAnimation::KillSprings() {
    Engine::Transform* slots = transform();
    for (int i = 0; i < slots->childCount(); ++i)
        Engine::Tweens::Kill(slots->GetChild(i));
}

void LevelEndButtonsAnimation::Collapse() {
    // A spring still running would write its own scale over the zero set below.
    KillSprings();
    Engine::Transform* slots = transform();
    for (int i = 0; i < slots->childCount(); ++i)
        slots->GetChild(i)->SetLocalScale(Engine::Vector3::Zero());
}

void LevelEndButtonsAnimation::OnEnable() {
    Collapse();
    if (SequenceFollows && SequenceFollows()) return;
    Engine::Ref<LevelEndButtonsAnimation> self = this;
    // A delayed call rather than a coroutine: it must survive nothing but this component, and a
    // tween with a target dies with it.
    Engine::Tweens::Delay(
        OwnDelay,
        [self] {
            if (!self || !self->gameObject()->activeInHierarchy()) return;
            self->PlayButtonsAnimation(OwnDuration);
            const int slots = self->transform()->childCount();
            // The last slot starts Stagger * (slots - 1) after the first and then needs
            // OwnDuration: three slots give 0.6 + 0.08 * 2 = 0.76 seconds. With no slots the
            // factor is held at 0 instead of going negative.
            const float arrive = OwnDuration + Stagger * static_cast<float>(slots > 0 ? slots - 1 : 0);
            Engine::Tweens::Delay(
                arrive,
                [self] {
                    if (self && self->gameObject()->activeInHierarchy() && self->ArrivedByThemselves)
                        self->ArrivedByThemselves();
                },
                true)
                .SetTarget(self.Get());
        },
        true)
        .SetTarget(this);
}

void LevelEndButtonsAnimation::OnDisable() {
    // Cancels a spring still waiting out OwnDelay, so it cannot start in a popup that was closed
    // and opened again; the next OnEnable schedules its own.
    Engine::Tweens::Kill(this);
    KillSprings();
}

void LevelEndButtonsAnimation::PlayButtonsAnimation(float duration) {
    Engine::Transform* slots = transform();
    for (int i = 0; i < slots->childCount(); ++i) {
        Engine::Transform* slot = slots->GetChild(i);
        // A repeated call restarts the slot, and two springs must not drive the same scale.
        Engine::Tweens::Kill(slot);
        if (duration <= 0.0f) {
            slot->SetLocalScale(Engine::Vector3::One());
            continue;
        }
        const float delay = Stagger * static_cast<float>(i);
        if (Save::MotionPreference::Reduced()) {
            // Each button fades in at full size when it would have sprung; a still scale tween
            // keeps ButtonsIn false for exactly as long, so the popup becomes usable on time.
            slot->SetLocalScale(Engine::Vector3::One());
            Utils::GraphicFade::In(slot->gameObject(), duration, delay, true);
            Engine::Tweens::Scale(slot, 1.0f, duration).SetDelay(delay).SetUpdate(true);
            continue;
        }
        slot->SetLocalScale(Engine::Vector3::Zero());
        Engine::Tweens::Scale(slot, 1.0f, duration)
            .SetEase(Engine::Ease::OutBack)
            .SetDelay(delay)
            .SetUpdate(true);
        Engine::Tweens::PunchPosition(slot, {0.0f, PunchHeight, 0.0f}, duration, 1, 2.0f)
            .SetDelay(delay)
            .SetUpdate(true);
    }
}

bool LevelEndButtonsAnimation::ButtonsIn() const {
    const Engine::Transform* slots = transform();
    for (int i = 0; i < slots->childCount(); ++i) {
        const Engine::Transform* slot = slots->GetChild(i);
        if (Engine::Tweens::IsTweening(slot)) return false;
        // A collapsed slot whose spring has not been started has no tween, so only its scale of 0
        // keeps the answer false. One axis is enough to test because the slots are scaled evenly
        // here.
        if (std::fabs(slot->localScale().x - 1.0f) > 1e-3f) return false;
    }
    return true;
}

} // namespace Varnet::Effects
