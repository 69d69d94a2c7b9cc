/*
 * Runs the star row of the level-end popup. Enabling it asks StarsOfThisPlay for the count and
 * starts the staggered pops; disabling it puts the row back to empty. ShowStars also resets first,
 * so a new run replaces one still in progress.
 */
#include "ui/LevelEndStars.h"

#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "services/AudioType.h"
#include "services/SoundManager.h"
#include "ui/RVAdButton.h"

#include <algorithm>

namespace Varnet::UserInterface {

namespace {

constexpr float PopFrom = 0.5f;

void SetAlpha(Engine::Image* image, float alpha) {
    Engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

Services::AudioType StarSound(int index) {
    switch (index) {
    case 0:
        return Services::AudioType::Star1;
    case 1:
        return Services::AudioType::Star2;
    default:
        return Services::AudioType::Star3;
    }
}

} // namespace

int LevelEndStars::StarsOfThisPlay() {
    // The video's three stars are written by the advert button, which holds its flag meanwhile.
    if (const auto* video = Engine::FindObjectOfType<RVAdButton>();
        video != nullptr && video->RVButtonClicked)
        return 3;
    switch (Gameplay::LevelManager::Mode) {
    case Gameplay::Mode::Time:
        return Gameplay::ChallengeModeTimerBar::StarsGained.Get();
    case Gameplay::Mode::Moves:
        return Gameplay::MovesMode::StarsGained.Get();
    case Gameplay::Mode::Relax:
        break;
    }
    return 0;
}

void LevelEndStars::Reset() {
    // The delayed sounds are targeted at this component and the tweens at each star's image and
    // transform, so all three have to be killed. Otherwise a closed popup could still play star
    // sounds or fade a star back in.
    Engine::Tweens::Kill(this);
    for (const Engine::Ref<Engine::Image>& star : Stars) {
        if (!star) continue;
        Engine::Tweens::Kill(star.Get());
        Engine::Tweens::Kill(star->transform());
        SetAlpha(star.Get(), 0.0f);
        star->transform()->SetLocalScale(Engine::Vector3::One());
    }
    _Shown = 0;
}

void LevelEndStars::OnEnable() {
    ShowStars(StarsOfThisPlay(), Delay);
}

void LevelEndStars::OnDisable() {
    Reset();
}

void LevelEndStars::ShowStars(int count, float delay, float popTime) {
    Reset();
    _Shown = std::clamp(count, 0, static_cast<int>(Stars.size()));
    for (int i = 0; i < _Shown; ++i) {
        Engine::Image* star = Stars[static_cast<std::size_t>(i)].Get();
        if (star == nullptr) continue;
        // With the default timing the stars start at 0.35, 0.55 and 0.75 seconds, and the last one
        // settles at 1.15.
        const float at = delay + Step * static_cast<float>(i);
        Engine::Transform* t = star->transform();
        t->SetLocalScale({PopFrom, PopFrom, PopFrom});
        Engine::Tweens::Scale(t, 1.0f, popTime).SetEase(Engine::Ease::OutBack).SetDelay(at).SetUpdate(true);
        Engine::UiTweens::Fade(star, 1.0f, popTime).SetDelay(at).SetUpdate(true);
        Engine::Tweens::Delay(
            at,
            [i] {
                if (auto* sound = Engine::FindObjectOfType<Services::SoundManager>())
                    sound->PlayAudio(StarSound(i));
            },
            true)
            .SetTarget(this);
    }
}

void LevelEndStars::PlayStarAnimation(float duration) {
    // A zero or negative duration falls back to PopTime. The row starts without the opening delay,
    // because the popup is already on show.
    ShowStars(static_cast<int>(Stars.size()), 0.0f, duration > 0.0f ? duration : PopTime);
}

} // namespace Varnet::UserInterface
