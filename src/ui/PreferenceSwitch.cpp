/*
 * Keeps the toggle, its drawn handle and track, and the stored choice in step: Read comes in on
 * enable, changes go out through Write.
 */
#include "ui/PreferenceSwitch.h"

namespace Varnet::UserInterface {

void PreferenceSwitch::Awake() {
    if (!Toggle) Toggle = GetComponent<Engine::Toggle>();
    // Taken before Show first moves the handle; off is this negated, so (20, 0) becomes (-20, 0).
    if (ToggleHandlePosition) _OnPosition = ToggleHandlePosition->anchoredPosition();
    if (Toggle)
        _ValueChanged = Toggle->onValueChanged.Subscribe([this](bool on) {
            Show(on);
            if (Write) Write(on);
        });
}

void PreferenceSwitch::OnEnable() {
    // Shown, never written here: with nothing stored the system's default keeps deciding.
    const bool on = Read && Read();
    // Notifying would run the subscription from Awake and call Write.
    if (Toggle) Toggle->SetIsOnWithoutNotify(on);
    Show(on);
}

void PreferenceSwitch::OnDestroy() {
    _ValueChanged.Reset();
}

void PreferenceSwitch::Show(bool on) {
    if (ToggleHandlePosition) ToggleHandlePosition->SetAnchoredPosition(on ? _OnPosition : -_OnPosition);
    if (ToggleBackgroundImage)
        ToggleBackgroundImage->SetSprite(on ? OnBackgroundSprite : OffBackgroundSprite);
}

} // namespace Varnet::UserInterface
