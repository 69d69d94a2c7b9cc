#include "gameplay/pieces/Selector.h"

#include "gameplay/board/Board.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/level/TutorialEvents.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"
#include "platform/tweens/Tweens.h"

#include <cmath>

namespace Varnet::Gameplay {

namespace {

// Pixels one axis of a touch's frame delta must beat the other by before it counts as a
// direction: a resting fingertip jitters by a few pixels, a mouse does not.
constexpr float DirectionMargin = 5.0f;
constexpr float ProbeReach = 100.0f;
// The picked piece chases the finger with one move that is remade whenever the finger moves.
// A fresh 0.2 s move every frame, stacked on the unfinished ones, used to pull it in harder;
// 0.14 s on its own trails the finger as closely (the whole-pack autoplay takes the same game
// time with either), without a dozen moves fighting over one transform.
constexpr float FollowTime = 0.14f;
constexpr int PickOrderStep = 10;

Engine::Vector3 ScreenToWorld(Engine::Vector2 screen) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return {screen.x, screen.y, 0.0f};
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

} // namespace

std::string Selector::TypeName() const {
    return "Selector";
}

void Selector::OnEnable() {
    if (!PreviewHint) PreviewHint = Engine::FindObjectOfType<Gameplay::PreviewHint>();
    _LevelStart = LevelManager::LevelStart.Subscribe([this](int) { PieceSelected = 0; });
    _CanPlay = Board::CanPlay.Subscribe([this](bool canPlay) { SetCanPlayFlag(canPlay); });
    _TimerGameOver = ChallengeModeTimerBar::GameOver.Subscribe([this] { SetCanPlayFlag(false); });
    _MovesGameOver = MovesMode::GameOver.Subscribe([this](int) { SetCanPlayFlag(false); });
    _LevelRetried = LevelManager::LevelRetried.Subscribe([this](int) { SetCanPlayFlag(true); });
    _LevelFail = LevelManager::LevelFail.Subscribe([this] { OnRelease(); });
    _LevelBack = ScreenEvents::LevelBack.Subscribe([this](int) { SetCanPlayFlag(false); });
    _PieceLocked =
        TutorialEvents::PieceLocked.Subscribe([this](Engine::GameObject* piece) { PieceLocked(piece); });
}

void Selector::OnDisable() {
    _LevelStart.Reset();
    _CanPlay.Reset();
    _TimerGameOver.Reset();
    _MovesGameOver.Reset();
    _LevelRetried.Reset();
    _LevelFail.Reset();
    _LevelBack.Reset();
    _PieceLocked.Reset();
}

void Selector::Update() {
    if (!CanPlay || Lock || (PreviewHint && PreviewHint->PreviewingHint)) return;
    PointerInput();
}

void Selector::PointerInput() {
    using Engine::Pointer;
    if (Pointer::phase() == Engine::PointerPhase::None) return;
    const Engine::Vector2 at = Pointer::position();
    if (Pointer::WentUp()) {
        OnRelease();
        // A lift before the pick is decided must not leave the tray piece waiting: the next
        // press anywhere would then pick it, or pick it on top of a board piece.
        ClearPending();
    }
    if (Pointer::WentDown()) Press(at);
    if (DeckPieceInput && Pointer::IsDown()) {
        const float dx = std::fabs(Pointer::delta().x);
        const float dy = std::fabs(Pointer::delta().y);
        const float margin = Pointer::IsTouch() ? DirectionMargin : 0.0f;
        PendingDeckPiece(dx > dy + margin, dy > dx + margin, at);
    }
    if (SelectedPiece) Follow(at);
}

void Selector::Press(Engine::Vector2 screen) {
    const Engine::Vector3 world = ScreenToWorld(screen);
    const Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast(world.XY(), Engine::Vector2{0.0f, 0.0f}, ProbeReach, LayerMask);
    if (!hit || hit.transform->gameObject()->tag() != "Piece") return;
    if (FindParentWithDeckComponent(hit.transform.Get()) != nullptr) {
        DeckPieceInput = true;
        DeckPiece = hit;
        DeckPieceSelectTimer = 0.0f;
    } else {
        OnSelect(hit);
    }
}

void Selector::PendingDeckPiece(bool sideways, bool vertical, Engine::Vector2 screen) {
    DeckPieceSelectTimer += Engine::Time::deltaTime();
    if (sideways) {
        DeckPieceSelectTimer = 0.0f;
        if (DeckPiece.transform)
            if (Deck* deck = FindParentWithDeckComponent(DeckPiece.transform.Get()))
                deck->GiveControl(screen);
    }
    if (DeckPieceSelectTimer >= DeckScrollTime || vertical) {
        const Engine::RaycastHit2D hit = DeckPiece;
        ClearPending();
        OnSelect(hit);
    }
}

void Selector::ClearPending() {
    DeckPieceInput = false;
    DeckPieceSelectTimer = 0.0f;
}

void Selector::Follow(Engine::Vector2 screen) {
    const Engine::Vector3 world = ScreenToWorld(screen);
    const Engine::Vector3 target{world.x, world.y + OffsetY, 1.0f};
    // A still pointer lets the running move arrive; a moved one replaces it, so a long drag
    // never piles up moves that fight over the same transform.
    Engine::Transform* moved = SelectedPiece->transform();
    if (_Follow.IsActive() && _Follow.Target() == moved && target == _FollowTarget) return;
    _Follow.Kill(false);
    _FollowTarget = target;
    _Follow = Engine::Tweens::Move(moved, target, FollowTime);
}

void Selector::EndFollow() {
    _Follow.Kill(false);
    _Follow = {};
}

Deck* Selector::FindParentWithDeckComponent(Engine::Transform* transform) {
    for (Engine::Transform* t = transform; t != nullptr; t = t->parent())
        if (Deck* deck = t->gameObject()->GetComponent<Deck>()) return deck;
    return nullptr;
}

void Selector::OnSelect(const Engine::RaycastHit2D& hit) {
    // A refused pick still counts: the Time countdown starts at the first attempt.
    if (PieceSelected++ == 0 && LevelManager::Mode == Mode::Time)
        ChallengeModeTimerBar::Timer = Timer::StartTimer;

    if (!hit.transform) return; // the pending piece went with its board
    Piece* piece = hit.transform->gameObject()->GetComponent<Piece>();
    if (piece == nullptr || piece->Selected || piece->IsFixed) return;
    if (TutorialPiece && TutorialPiece.Get() != piece->gameObject()) return;

    LastSortingOrder += PickOrderStep;
    OnPieceSelected.Raise(piece);
    SelectedPiece = piece;
    piece->OnSelect(LastSortingOrder);
    if (piece->MainSprite) LastSortingOrder = piece->MainSprite->sortingOrder();
}

void Selector::OnRelease() {
    if (!SelectedPiece) return;
    Piece* piece = SelectedPiece.Get();
    EndFollow();
    Engine::Tweens::Kill(piece->transform());
    piece->OnRelease();
    OnPieceDropped.Raise();
    SelectedPiece = nullptr;
}

} // namespace Varnet::Gameplay
