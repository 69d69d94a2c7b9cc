/*
 * Clears the star row whenever the component is enabled and plays it after Delay seconds; with no
 * view set or found beside it, nothing starts.
 */
#include "effects/StarSystemController.h"

#include "platform/core/GameObject.h"

namespace Varnet::Effects {

void StarSystemController::OnEnable() {
    if (!StarSystemView) StarSystemView = gameObject()->GetComponent<Effects::StarSystemView>();
    if (!StarSystemView) return;
    StarSystemView->ResetView();
    // Ends by itself when the popup closes first.
    StartCoroutine(PlayAfterDelay());
}

Engine::Routine StarSystemController::PlayAfterDelay() {
    co_await Engine::WaitForSeconds(Delay);
    // Checked again because the view may have gone during the wait.
    if (StarSystemView) StarSystemView->PlayStarAnimation(Duration);
}

} // namespace Varnet::Effects
