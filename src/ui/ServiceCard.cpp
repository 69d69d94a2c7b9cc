/*
 * Shows and hides a card by running a fade on its group and a scale on its panel, both in real
 * time. Showing and hiding each kill the running tweens first, so either may interrupt the other.
 */
#include "ui/ServiceCard.h"

#include "platform/tweens/Ease.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/UiTweens.h"

namespace Varnet::UserInterface {

namespace {
constexpr float FadeInTime = 0.25f;
constexpr float FadeOutTime = 0.2f;
constexpr float StartScale = 0.9f;
} // namespace

void ServiceCard::Awake() {
    if (Card) Card->SetActive(false);
}

void ServiceCard::OnDestroy() {
    _Fade.Kill();
    _Scale.Kill();
}

void ServiceCard::ShowCard() {
    _Shown = true;
    // A fade-out still running would otherwise finish later and switch off the card just shown.
    _Fade.Kill();
    _Scale.Kill();
    if (Card) Card->SetActive(true);
    if (Group) {
        Group->SetAlpha(0.0f);
        Group->SetInteractable(true);
        Group->SetBlocksRaycasts(true);
        _Fade = Engine::UiTweens::Fade(Group.Get(), 1.0f, FadeInTime).SetUpdate(true);
    }
    if (Panel) {
        Panel->transform()->SetLocalScale({StartScale, StartScale, 1.0f});
        _Scale = Engine::Tweens::Scale(Panel->transform(), 1.0f, FadeInTime)
                     .SetEase(Engine::Ease::OutBack)
                     .SetUpdate(true);
    }
}

void ServiceCard::HideCard() {
    _Shown = false;
    _Fade.Kill();
    _Scale.Kill();
    // With no group there is nothing to fade, so the card goes off at once.
    if (!Group) {
        if (Card) Card->SetActive(false);
        return;
    }
    // No second tap lands while the card fades away.
    Group->SetInteractable(false);
    Group->SetBlocksRaycasts(false);
    // The callback holds its own reference and tests it, as the card may be gone when the fade
    // ends.
    Engine::Ref<Engine::GameObject> card = Card;
    _Fade = Engine::UiTweens::Fade(Group.Get(), 0.0f, FadeOutTime).SetUpdate(true).OnComplete([card] {
        if (card) card->SetActive(false);
    });
}

} // namespace Varnet::UserInterface
