#include "tutorial/Instruction.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiTweens.h"

#include <cmath>

namespace Varnet::Tutorial {

namespace {
constexpr float TypingTime = 1.0f;
} // namespace

void Instruction::Awake() {
    if (!Message) Message = GetComponent<Engine::Text>();
}

void Instruction::OnEnable() {
    _CanPlay = Gameplay::Board::CanPlay.Subscribe([this](bool canPlay) {
        if (canPlay) Board = Engine::FindObjectOfType<Gameplay::Board>();
    });
}

void Instruction::OnDisable() {
    _CanPlay.Reset();
}

void Instruction::SetMessage(const std::string& message, bool active) {
    Place();
    _Typing.Kill(false);
    _Showing = message;
    if (Message) {
        Message->SetText("");
        Message->gameObject()->SetActive(active);
        if (active && !message.empty())
            _Typing = Engine::UiTweens::TypeText(Message.Get(), message, TypingTime);
    }
    Occupied.Raise(!message.empty());
}

void Instruction::Place() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!Board || !Message || camera == nullptr || Board->Holders.empty() || !Board->Holders[0]) return;
    const Gameplay::BoardHolder* first = Board->Holders[0].Get();
    const float cellWidth = first->MainSprite ? first->MainSprite->bounds().width : 0.0f;
    const float y = first->transform()->position().y;
    Engine::Vector3 screen = camera->WorldToScreenPoint({0.0f, y + cellWidth, 1.0f});
    screen.y += static_cast<float>(Engine::Screen::height() * 10 / 100);
    auto* rect = Message->gameObject()->GetComponent<Engine::RectTransform>();
    Engine::RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
    Engine::Vector2 local;
    if (parent == nullptr || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                 *parent, {std::round(screen.x), std::round(screen.y)}, local))
        return;
    rect->transform()->SetLocalPosition({local.x, local.y, rect->transform()->localPosition().z});
}

} // namespace Varnet::Tutorial
