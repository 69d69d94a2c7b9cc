/*
 * A latch: OnEnable opens it and the canvas group, the first Pass closes both, and later calls
 * return false until the next enable.
 */
#include "ui/PopupTapGuard.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Varnet::UserInterface {

void PopupTapGuard::OnEnable() {
    _Passed = false;
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->SetInteractable(true);
}

bool PopupTapGuard::Pass() {
    if (_Passed) return false;
    _Passed = true;
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->SetInteractable(false);
    return true;
}

} // namespace Varnet::UserInterface
