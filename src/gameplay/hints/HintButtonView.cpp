/*
 * Passes each pointer release on the widget to a static event.
 */
#include "gameplay/hints/HintButtonView.h"

namespace Varnet::Gameplay {

void HintButtonView::OnPointerUp(const Engine::PointerEventData&) {
    OnPointerUpEvent.Raise();
}

} // namespace Varnet::Gameplay
