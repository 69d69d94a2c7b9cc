/*
 * Routes pointer phases to one arrow button at a time. A press finds the button and remembers it,
 * held frames keep driving that same button, and a release, a cancelled touch or the deck's cancel
 * event all end in CancelInput, which releases and forgets it.
 */
#include "gameplay/deck/DeckUI.h"

#include "gameplay/board/Board.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace Varnet::Gameplay {

void DeckUI::OnEnable() {
    _LevelStart = Board::LevelStart.Subscribe([this](int) {
        Deck = Engine::FindObjectOfType<Gameplay::Deck>();
        CanPlay = true;
    });
    _CancelButtonInput = Deck::CancelButtonInput.Subscribe([this] { CancelInput(); });
}

void DeckUI::OnDisable() {
    _LevelStart.Reset();
    _CancelButtonInput.Reset();
}

void DeckUI::CancelInput() {
    // With no button held this does nothing, so a finger lifted after the deck's own cancel does
    // not release twice.
    if (Gameplay::DeckButton* held = DeckButton.Get()) held->OnButtonUp();
    DeckButton.Reset();
}

void DeckUI::Press(Engine::Vector2 screenPosition) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return;
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
    // The direction is zero, so the ray tests just the pressed point.
    const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(world, {0.0f, 0.0f}, 100.0f, LayerMask);
    if (!hit || !hit.transform->gameObject()->CompareTag("DeckButton")) return;
    Gameplay::DeckButton* button = hit.transform->gameObject()->GetComponent<Gameplay::DeckButton>();
    if (button == nullptr) return;
    DeckButton = button;
    button->OnButtonDown();
}

void DeckUI::Hold() {
    // The pointer position is not tested again, so sliding off the button keeps it scrolling.
    if (Gameplay::DeckButton* held = DeckButton.Get()) held->OnButton();
}

void DeckUI::Update() {
    if (!CanPlay) return;
    switch (Engine::Pointer::phase()) {
    case Engine::PointerPhase::Pressed:
        Press(Engine::Pointer::position());
        break;
    case Engine::PointerPhase::Held:
        Hold();
        break;
    case Engine::PointerPhase::Released:
    case Engine::PointerPhase::Canceled:
        CancelInput();
        break;
    case Engine::PointerPhase::None:
        break;
    }
}

} // namespace Varnet::Gameplay
