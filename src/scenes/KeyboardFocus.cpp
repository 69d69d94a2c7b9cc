#include "scenes/KeyboardFocus.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/FocusNavigator.h"
#include "ui/UIManager.h"

namespace Varnet::Scenes {

void KeyboardFocus::Build(UserInterface::UIManager* manager) {
    auto* navigator = Engine::GameObject::Create("FocusNavigator")->AddComponent<Engine::FocusNavigator>();
    navigator->RingSprite = Engine::Resources::Load<Engine::Sprite>("Sprites/UI/Focus Ring");
    // The ring is drawn a little outside the control, clear of its shadow.
    navigator->RingOutset = 14.0f;
    Engine::Ref<UserInterface::UIManager> ui = manager;
    Engine::FocusNavigator::SetRootProvider([ui]() -> Engine::FocusNavigator::Root {
        const UserInterface::UIManager* m = ui.Get();
        if (m == nullptr) return {};
        if (const auto popup = m->ShownPopup())
            return {m->PopupScreens[static_cast<std::size_t>(*popup)].Get()};
        // On the board the gameplay's keyboard play has the keys; its Tab stop on the screen's
        // controls hands them over (FocusFirstUnder).
        return {m->Screens[static_cast<std::size_t>(m->CurrentScreen)].Get(),
                m->CurrentScreen == UserInterface::UIScreen::Gameplay};
    });
}

} // namespace Varnet::Scenes
