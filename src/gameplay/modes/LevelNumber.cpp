#include "gameplay/modes/LevelNumber.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/level/InstructionEvents.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/Mode.h"
#include "gameplay/level/ScreenEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace Varnet::Gameplay {

namespace {
constexpr float FadeTime = 0.5f;
constexpr float HideTimerDelay = 0.05f;

// A share of a screen size in whole pixels, truncated as the layout was designed.
float Percent(int pixels, int percent) {
    return static_cast<float>(pixels * percent / 100);
}

// The screen point a widget's pivot may take nearest to `screenPoint` with the widget's height
// inside the screen: on a landscape window, or a phone whose board fills the screen's height, the
// board reaches so close to the top edge that the caption would sit above it.
Engine::Vector2 InsideScreen(const Engine::Transform* transform, Engine::Vector2 screenPoint) {
    if (transform == nullptr) return screenPoint;
    const auto* rect = transform->gameObject()->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return screenPoint;
    const float height = rect->screenRect().height;
    // Below whatever covers the top of the screen (the advert banner).
    const float top = static_cast<float>(Engine::Screen::height()) - ScreenEvents::TopInset -
                      height * (1.0f - rect->pivot().y);
    const float bottom = height * rect->pivot().y;
    if (top >= bottom) screenPoint.y = std::clamp(screenPoint.y, bottom, top);
    return screenPoint;
}

// Puts a widget's pivot on a screen point, kept inside the screen as above. Anything not on a
// canvas stays where it is.
void PlaceOnScreen(Engine::Transform* transform, Engine::Vector2 screenPoint) {
    if (transform == nullptr) return;
    screenPoint = InsideScreen(transform, screenPoint);
    auto* rect = transform->gameObject()->GetComponent<Engine::RectTransform>();
    Engine::RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
    Engine::Vector2 local;
    if (parent == nullptr ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screenPoint, local))
        return;
    transform->SetLocalPosition({local.x, local.y, transform->localPosition().z});
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
} // namespace

Utils::Executer& LevelNumber::DelayedCallsManager() {
    if (!_DelayedCallsManager) _DelayedCallsManager.emplace(this);
    return *_DelayedCallsManager;
}

void LevelNumber::Awake() {
    DelayedCallsManager();
    if (auto* own = GetComponent<Engine::Text>()) Message = own;
    if (ChallengeModeTimer) ChallengeModeTimer->transform()->SetLocalScale(Engine::Vector3::Zero());
    SetActive(MovesModeText, false);
}

void LevelNumber::OnEnable() {
    _CanPlay = Board::CanPlay.Subscribe([this](bool canPlay) {
        if (canPlay) FindBoard();
    });
    _LevelStart =
        Board::LevelStart.Subscribe([this](int id) { SetMessage("Level " + std::to_string(id), true); });
    _LevelReplay =
        Board::LevelReplay.Subscribe([this](int id) { SetMessage("Level " + std::to_string(id), true); });
    _LevelFail = LevelManager::LevelFail.Subscribe([this] { HideChallengeTimer(); });
    _LevelRetryTime = LevelManager::LevelRetryTime.Subscribe([this] { ShowTimer(); });
    _LevelComplete = LevelManager::LevelComplete.Subscribe([this](int) { HideChallengeTimer(); });
    _Occupied = InstructionEvents::Occupied.Subscribe([this](bool occupied) { SetMessage("", !occupied); });
    _HideChallengeTimer = ScreenEvents::HideChallengeTimer.Subscribe([this] { HideChallengeTimer(); });
    // Laid out again once the board has made room under a new cover, at the end of the frame.
    _TopInsetChanged = ScreenEvents::TopInsetChanged.Subscribe([this] { _Relayout = true; });
}

void LevelNumber::LateUpdate() {
    if (!_Relayout) return;
    _Relayout = false;
    if (Message && !Message->text().empty()) SetMessage(Message->text(), true);
}

void LevelNumber::OnDisable() {
    _TopInsetChanged.Reset();
    _CanPlay.Reset();
    _LevelStart.Reset();
    _LevelReplay.Reset();
    _LevelFail.Reset();
    _LevelRetryTime.Reset();
    _LevelComplete.Reset();
    _Occupied.Reset();
    _HideChallengeTimer.Reset();
}

void LevelNumber::FindBoard() {
    Board = Engine::FindObjectOfType<Gameplay::Board>();
}

void LevelNumber::UpdateTopOfBoard() {
    if (!Board || Board->Holders.empty() || !Board->Holders[0]) return;
    BoardHolder* first = Board->Holders[0].Get();
    Engine::SpriteRenderer* sprite = first->MainSprite.Get();
    if (sprite == nullptr) sprite = first->GetComponentInChildren<Engine::SpriteRenderer>();
    Engine::Camera* camera = Engine::Camera::main();
    if (sprite == nullptr || camera == nullptr) return;

    // The first holder is in the top row; a cell's width above its centre clears the row, and
    // x = 0 keeps the caption centred while the board slides in.
    const float y = first->transform()->position().y + sprite->bounds().width;
    const Engine::Vector3 screen = camera->WorldToScreenPoint({0.0f, y, 1.0f});
    TopOfBoardPosition = {screen.x, screen.y};
}

void LevelNumber::Fade(float alpha) {
    if (!Message) return;
    _Fade.Kill();
    _Fade = Engine::UiTweens::Fade(Message.Get(), alpha, FadeTime);
}

void LevelNumber::SetMessage(const std::string& msg, bool show) {
    FindBoard();
    UpdateTopOfBoard();

    if (!show) {
        Fade(0.0f);
        if (Message) Message->SetText("");
        HideChallengeTimer();
        return;
    }

    const int h = Engine::Screen::height();
    const int w = Engine::Screen::width();
    Engine::Transform* caption = Message ? Message->transform() : nullptr;
    Engine::Vector2 barPosition = TopOfBoardPosition + Engine::Vector2{0.0f, Percent(h, 8)};
    Engine::Vector2 aboveBar = barPosition + Engine::Vector2{0.0f, Percent(h, 3)};
    // Where the top edge pushes the caption down, the bar under it goes down as far, so the two
    // never cover each other.
    if (LevelManager::Mode != Mode::Relax) {
        const float pushed = InsideScreen(caption, aboveBar).y - aboveBar.y;
        if (pushed < 0.0f) {
            barPosition.y += pushed;
            aboveBar.y += pushed;
        }
    }

    switch (LevelManager::Mode) {
    case Mode::Relax:
        SetActive(MovesModeText, false);
        if (Message) {
            Message->SetFontSize(RelaxFontSize);
            Message->SetAlignment(Engine::TextAnchor::MiddleCenter);
        }
        PlaceOnScreen(caption, TopOfBoardPosition + Engine::Vector2{0.0f, Percent(h, 10)});
        break;
    case Mode::Time:
        SetActive(MovesModeText, false);
        if (Message) {
            Message->SetFontSize(BarModesFontSize);
            Message->SetAlignment(Engine::TextAnchor::MiddleCenter);
        }
        if (ChallengeModeTimer) {
            PlaceOnScreen(ChallengeModeTimer->transform(), barPosition);
            ChallengeModeTimer->transform()->SetLocalScale(Engine::Vector3::One());
        }
        PlaceOnScreen(caption, aboveBar);
        break;
    case Mode::Moves: {
        if (Message) {
            Message->SetFontSize(BarModesFontSize);
            Message->SetAlignment(Engine::TextAnchor::MiddleLeft);
        }
        if (MovesModeStarsBar) PlaceOnScreen(MovesModeStarsBar->transform(), barPosition);
        const Engine::Vector2 captionPosition = aboveBar - Engine::Vector2{Percent(w, 18), 0.0f};
        PlaceOnScreen(caption, captionPosition);
        if (MovesModeText) {
            PlaceOnScreen(MovesModeText->transform(),
                          captionPosition + Engine::Vector2{Percent(w, 36), 0.0f});
            MovesModeText->SetActive(true);
        }
        break;
    }
    }

    if (Message) Message->SetText(msg);
    Fade(1.0f);
}

void LevelNumber::HideChallengeTimer() {
    // The call runs as this component's coroutine, so it never outlives it.
    DelayedCallsManager().DelayExecute(HideTimerDelay,
                                       [this](const Utils::Executer::Parameters&) {
                                           if (ChallengeModeTimer)
                                               ChallengeModeTimer->transform()->SetLocalScale(
                                                   Engine::Vector3::Zero());
                                       },
                                       {});
}

void LevelNumber::ShowTimer() {
    if (ChallengeModeTimer) ChallengeModeTimer->transform()->SetLocalScale(Engine::Vector3::One());
}

} // namespace Varnet::Gameplay
