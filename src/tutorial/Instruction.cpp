#include "tutorial/Instruction.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/level/ScreenEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <cmath>

namespace Varnet::Tutorial {

namespace {
constexpr float TypingTime = 1.0f;
// Canvas units under the screen's top edge that the back button and the fit counter take.
constexpr float TopRowClearance = 216.0f;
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
    if (!Board) Board = Engine::FindObjectOfType<Gameplay::Board>();
    if (!Board || !Message || camera == nullptr || Board->Holders.empty() || !Board->Holders[0]) return;
    // The text fills this object's rectangle; the rectangle is what moves.
    auto* rect = GetComponent<Engine::RectTransform>();
    Engine::RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
    if (parent == nullptr) return;
    const Gameplay::BoardHolder* first = Board->Holders[0].Get();
    const float cellWidth = first->MainSprite ? first->MainSprite->bounds().width : 0.0f;
    const float y = first->transform()->position().y;
    // A cell's width above the top row, plus a tenth of the screen: the level caption's place.
    Engine::Vector3 screen = camera->WorldToScreenPoint({0.0f, y + cellWidth, 1.0f});
    screen.y += static_cast<float>(Engine::Screen::height() * 10 / 100);

    // Kept between the top row of buttons and the board, so it covers neither; on a board too
    // tall for the gap it sits in the middle of what there is.
    const Engine::Canvas* canvas = rect->canvas();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const float half = rect->screenRect().height / 2.0f;
    const float boardTop = camera->WorldToScreenPoint({0.0f, y + cellWidth / 2.0f, 1.0f}).y;
    const float rowBottom = static_cast<float>(Engine::Screen::height()) - Gameplay::ScreenEvents::TopInset -
                            TopRowClearance * scale;
    const float low = boardTop + half, high = rowBottom - half;
    screen.y = low <= high ? std::clamp(screen.y, low, high) : (boardTop + rowBottom) / 2.0f;

    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *parent, {std::round(screen.x), std::round(screen.y)}, local))
        return;
    rect->transform()->SetLocalPosition({local.x, local.y, rect->transform()->localPosition().z});
}

} // namespace Varnet::Tutorial
