/*
 * Switches a level button between locked and open, passes a press on to the scene's UIManager and
 * fills the star row. The button's enabled flag doubles as the press guard: OnClick clears it, and
 * it stays off until UnlockLevel sets it again.
 */
#include "ui/LevelButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneStatic.h"
#include "platform/ui/Button.h"
#include "ui/UIManager.h"

namespace Varnet::UserInterface {

Engine::Ref<UIManager>& LevelButton::Manager() {
    // Per scene, so a reloaded scene never reaches the last one's manager.
    static Engine::SceneStatic<Engine::Ref<UIManager>> manager;
    return manager.Get();
}

void LevelButton::UnlockLevel() {
    if (SpriteLock) SpriteLock->SetActive(false);
    if (LevelNo) LevelNo->gameObject()->SetActive(true);
    if (Button) Button->SetEnabled(true);
}

void LevelButton::LockLevel() {
    if (SpriteLock) SpriteLock->SetActive(true);
    if (LevelNo) LevelNo->gameObject()->SetActive(false);
    if (Button) Button->SetEnabled(false);
}

void LevelButton::OnClick(int level) {
    if (!Button || !Button->enabled()) return;
    Button->SetEnabled(false);
    Engine::Ref<UIManager>& manager = Manager();
    if (!manager) manager = Engine::FindObjectOfType<UIManager>();
    if (manager) manager->OnClickLevelButton(level);
}

Engine::GameObject* LevelButton::StarRow() const {
    Engine::Transform* row = transform()->GetChild(StarRowChild);
    return row != nullptr ? row->gameObject() : nullptr;
}

void LevelButton::ShowStars(int stars) {
    Engine::GameObject* row = StarRow();
    if (row == nullptr) return;
    const int shown = stars >= 1 && stars <= 3 ? stars : 0;
    int slot = 0;
    // Slots count from 0, so with 2 stars slots 0 and 1 show their filled child and slot 2 hides
    // it. A slot without a child is passed over but still counted.
    for (Engine::Transform* star : row->transform()->Children()) {
        if (Engine::Transform* filled = star->GetChild(0)) filled->gameObject()->SetActive(slot < shown);
        ++slot;
    }
}

} // namespace Varnet::UserInterface
