/*
 * Hides the popup's graphics on enable, then runs a coroutine that brings them back in three
 * waves. ForEachPart is the one list that both the reset and the cleanup walk, so a graphic that
 * Play brings in must be on it too, or it would be visible before its wave. The restart button
 * stays blocked from OnEnable until the last wave starts.
 */
#include "effects/LevelFailAnimation.h"

#include "gameplay/level/LevelManager.h"
#include "platform/core/Transform.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "save/MotionPreference.h"

namespace Varnet::Effects {

std::string LevelFailAnimation::Reason() {
    switch (Gameplay::LevelManager::Mode) {
    case Gameplay::Mode::Time:
        return OutOfTime;
    case Gameplay::Mode::Moves:
        return OutOfMoves;
    case Gameplay::Mode::Relax:
        break;
    }
    return {};
}

void LevelFailAnimation::ForEachPart(const std::function<void(Engine::Graphic*)>& visit) const {
    auto each = [&visit](Engine::Graphic* g) {
        if (g != nullptr) visit(g);
    };
    for (const auto& g : TimesUpText)
        each(g.Get());
    each(Description.Get());
    for (const auto& g : Details)
        each(g.Get());
    for (const auto& g : Buttons)
        each(g.Get());
    for (const auto& t : SkipLevelText)
        each(t.Get());
}

void LevelFailAnimation::KillAll() {
    ForEachPart([](Engine::Graphic* g) {
        // BringIn fades the graphic but scales and punches its transform, so tweens have to be
        // killed on both.
        Engine::Tweens::Kill(g);
        Engine::Tweens::Kill(g->transform());
    });
}

void LevelFailAnimation::OnEnable() {
    KillAll();
    if (LevelFailRestartButton) LevelFailRestartButton->SetInteractable(false);
    ForEachPart([](Engine::Graphic* g) {
        // A popup closed in the middle of a spring can leave a part at an odd scale, and under
        // reduced motion BringIn does not touch the scale, so it is restored here.
        g->SetAlpha(0.0f);
        g->transform()->SetLocalScale(Engine::Vector3::One());
    });
    // Written while it is hidden, so whatever reads the popup from its first frame reads the reason.
    if (Description)
        if (const std::string reason = Reason(); !reason.empty()) Description->SetText(reason);
    StartCoroutine(Play());
}

void LevelFailAnimation::OnDisable() {
    KillAll();
}

void LevelFailAnimation::BringIn(Engine::Graphic* graphic) const {
    // Play passes its references on unchecked, so an unset one ends here.
    if (graphic == nullptr) return;
    Engine::Transform* t = graphic->transform();
    Engine::UiTweens::Fade(graphic, 1.0f, Duration);
    if (Save::MotionPreference::Reduced()) return;
    t->SetLocalScale({SpringFrom, SpringFrom, SpringFrom});
    Engine::Tweens::Scale(t, 1.0f, Duration).SetEase(Engine::Ease::OutBack);
    Engine::Tweens::PunchPosition(t, {0.0f, PunchHeight, 0.0f}, Duration, 1, 2.0f);
}

Engine::Routine LevelFailAnimation::Play() {
    co_await Engine::WaitForSeconds(Delay);
    for (const auto& g : TimesUpText)
        BringIn(g.Get());
    co_await Engine::WaitForSeconds(ReasonAfter);
    BringIn(Description.Get());
    for (const auto& g : Details)
        BringIn(g.Get());
    // ButtonsAt counts from the opening, so the waits already spent are taken off: with the
    // default Delay, 1.8 - 0.5 - 0.5 = 0.8 seconds. Delay and ReasonAfter together must stay below
    // ButtonsAt for the buttons to be on time.
    co_await Engine::WaitForSeconds(ButtonsAt - Delay - ReasonAfter);
    for (const auto& g : Buttons)
        BringIn(g.Get());
    for (const auto& t : SkipLevelText)
        BringIn(t.Get());
    // Presses count from the start of the buttons' fade, not from its end.
    if (LevelFailRestartButton) LevelFailRestartButton->SetInteractable(true);
}

} // namespace Varnet::Effects
