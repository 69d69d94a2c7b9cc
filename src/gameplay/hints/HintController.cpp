#include "gameplay/hints/HintController.h"

#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tweens/Tweens.h"
#include "utils/SpriteGroup.h"

namespace Varnet::Gameplay {

namespace {
constexpr float HideTime = 0.2f;
}

void HintController::OnEnable() {
    _MenuSubscription = ScreenEvents::Menu.Subscribe([this] { DestroyMe(); });
    _LevelCompleteSubscription = LevelManager::LevelComplete.Subscribe([this](int) { DestroyMe(); });
    if (_SetUp) return;
    _SetUp = true;

    if (!Board) Board = Engine::FindObjectOfType<Gameplay::Board>();
    gameObject()->SetName("Hint");
    if (Board) {
        Engine::Transform* board = Board->transform();
        transform()->SetParent(board->parent(), true);
        const Engine::Vector3 p = board->position();
        transform()->SetPosition({0.0f, p.y, p.z});
        transform()->SetLocalScale(board->localScale());
        transform()->SetLocalEulerZ(board->localEulerZ());
    }
    // Only the sprites of the copy remain: its pieces must neither play nor be hit.
    for (Piece* piece : GetComponentsInChildren<Piece>(true))
        Engine::Object::DestroyImmediate(piece);
    for (Engine::BoxCollider2D* collider : GetComponentsInChildren<Engine::BoxCollider2D>(true))
        Engine::Object::DestroyImmediate(collider);
    if (GetComponent<Utils::SpriteGroup>() == nullptr) gameObject()->AddComponent<Utils::SpriteGroup>();
    HideHint(true);
    OnInitialized.Raise();
}

void HintController::OnDisable() {
    _MenuSubscription.Reset();
    _LevelCompleteSubscription.Reset();
}

void HintController::HideHint(bool instant) {
    Engine::Tweens::Scale(transform(), Engine::Vector3::Zero(), HideTime);
    if (auto* group = GetComponent<Utils::SpriteGroup>()) group->DOFade(0.0f, HideTime, instant);
    _HintState = HintState::Hidden;
    OnStateChanged.Raise(_HintState);
}

void HintController::DestroyMe() {
    Engine::Object::Destroy(gameObject());
}

} // namespace Varnet::Gameplay
