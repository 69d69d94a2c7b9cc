#include "platform/ui/FocusNavigator.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Engine {

void FocusNavigator::FocusFirstUnder(GameObject* root) {
    (void)root;
    _Focused = Ref<Selectable>{};
}

void FocusNavigator::ClearFocus() {
    _Focused = Ref<Selectable>{};
}

Selectable* FocusNavigator::Focused() {
    return _Focused.Get().Get();
}

void FocusNavigator::LateUpdate() {}

} // namespace Engine
