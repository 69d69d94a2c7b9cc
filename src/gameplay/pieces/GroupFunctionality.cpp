#include "gameplay/pieces/GroupFunctionality.h"

#include "platform/core/Scene.h"
#include "save/Persistent.h"

namespace Varnet::Gameplay {

void GroupFunctionality::Awake() {
    if (!Toggle) Toggle = GetComponent<Engine::Toggle>();
    if (ToggleHandlePosition) HandleNewPosition = ToggleHandlePosition->anchoredPosition();
    // Nothing is applied here, whatever state the toggle starts in: the saved setting is shown
    // on the first frame and must not be overwritten before that.
    if (Toggle) _ValueChanged = Toggle->onValueChanged.Subscribe([this](bool off) { OnSwitch(off); });
}

void GroupFunctionality::Start() {
    if (!Game) Game = Utils::Persistent::Game();
    const bool off = Game ? !Game->Data.GroupingEnabled : true;
    // The toggle's own state follows the setting too, or the first tap would not change it.
    if (Toggle) Toggle->SetIsOnWithoutNotify(off);
    OnSwitch(off);
}

void GroupFunctionality::OnDestroy() {
    _ValueChanged.Reset();
}

void GroupFunctionality::Show(bool off) {
    if (ToggleHandlePosition)
        ToggleHandlePosition->SetAnchoredPosition(off ? -HandleNewPosition : HandleNewPosition);
    if (ToggleBackgroundImage)
        ToggleBackgroundImage->SetSprite(off ? OffBackgroundSprite : OnBackgroundSprite);
}

void GroupFunctionality::OnSwitch(bool off) {
    Show(off);
    if (!Game) Game = Utils::Persistent::Game();
    if (!Game) return;
    Game->Data.GroupingEnabled = !off;
    Game->Save();
}

} // namespace Varnet::Gameplay
