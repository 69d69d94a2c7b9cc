/*
 * Adds keyboard play to the selector's object and links it to the gameplay screen, which must
 * already be in the manager's Screens. Without a selector or manager, nothing is added.
 */
#include "scenes/GameplayKeys.h"

#include "gameplay/pieces/KeyboardPlay.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/UIManager.h"

namespace Varnet::Scenes {

void GameplayKeys::Build(Gameplay::Selector* selector, UserInterface::UIManager* manager) {
    if (selector == nullptr || manager == nullptr) return;
    auto* keys = selector->gameObject()->AddComponent<Gameplay::KeyboardPlay>();
    keys->Selecter = selector;
    Engine::Ref<Engine::GameObject> screen =
        manager->Screens[static_cast<std::size_t>(UserInterface::UIScreen::Gameplay)];
    keys->Controls = screen;
    Engine::Ref<UserInterface::UIManager> ui = manager;
    // Captures Ref handles and tests them first, so the check answers false once either object is
    // gone.
    keys->ScreenAllows = [ui, screen] {
        return ui && screen && screen->activeInHierarchy() &&
               ui->CurrentScreen == UserInterface::UIScreen::Gameplay && !ui->ShownPopup();
    };
}

} // namespace Varnet::Scenes
