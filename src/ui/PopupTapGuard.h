#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Varnet::UserInterface {

// Lets a popup's way out act once per showing. The first press of a control that leaves the
// popup passes and makes every widget of the popup inert (its canvas group stops taking presses)
// until the popup is opened again, so a second tap while it fades out starts nothing twice. It
// sits on the popup's root, beside its canvas group.
class PopupTapGuard : public Engine::Component {
public:
    // True the first time since the popup was last opened.
    bool Pass();
    bool Passed() const { return _Passed; }

    void OnEnable() override;
    std::string TypeName() const override { return "PopupTapGuard"; }

private:
    bool _Passed = false;
};

} // namespace Varnet::UserInterface
