#include "gameplay/pieces/Selector.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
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
#include "platform/render/Screen.h"
#include "platform/tweens/Tweens.h"
#include "save/TapToPlacePreference.h"

#include <algorithm>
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
// A press that travels less than this share of the screen height before it lifts is a tap: a
// fingertip rolls by a few pixels, a swipe of the tray or a drag goes much further.
constexpr float TapSlop = 0.015f;
// A lifted piece floats this share of a cell above where it rests, a little larger than resting,
// and moves there this fast.
constexpr float LiftRise = 0.18f;
constexpr float LiftTime = 0.15f;
constexpr float LiftScale = 1.1f;
// Half a tray slot's height in the slot's own units (its art is 1.6 units across).
constexpr float TraySlotHalfHeight = 0.8f;
// The depth a dragged piece rides at.
constexpr float LiftDepth = 1.0f;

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
    _LevelBack = ScreenEvents::LevelBack.Subscribe([this](int) {
        // A piece left lifted goes home first, so the board saved on the way out is whole.
        PutBack();
        SetCanPlayFlag(false);
    });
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

bool Selector::Lifted() const {
    return _Lifted && static_cast<bool>(SelectedPiece);
}

bool Selector::Dragging() const {
    return !_Lifted && static_cast<bool>(SelectedPiece);
}

bool Selector::AcceptsInput() const {
    return CanPlay && !Lock && !(PreviewHint && PreviewHint->PreviewingHint);
}

void Selector::Update() {
    if (!AcceptsInput()) return;
    PointerInput();
    // Carried by the keyboard, the piece shows its landing cell as a dragged one does.
    if (Lifted() && _Carried) SelectedPiece->ReserveHolder();
}

void Selector::TrackGesture(Engine::Vector2 screen) {
    if (Engine::Pointer::WentDown()) {
        _GestureStart = screen;
        _GestureTravel = 0.0f;
        _GestureScrolled = false;
        return;
    }
    _GestureTravel = std::max(_GestureTravel, Engine::Vector2::Distance(screen, _GestureStart));
}

bool Selector::GestureIsTap() const {
    // A touch the system took back is no tap, nor is a swipe that scrolled the tray.
    return Engine::Pointer::phase() == Engine::PointerPhase::Released && !_GestureScrolled &&
           _GestureTravel <= TapSlop * static_cast<float>(Engine::Screen::height());
}

void Selector::PointerInput() {
    using Engine::Pointer;
    if (Pointer::phase() == Engine::PointerPhase::None) return;
    const Engine::Vector2 at = Pointer::position();
    TrackGesture(at);
    if (Pointer::WentUp()) {
        const bool tap = GestureIsTap();
        if (Lifted()) {
            if (tap) TapWhileLifted(at);
        } else if (SelectedPiece) {
            if (tap && Save::TapToPlacePreference::Enabled())
                KeepLifted();
            else
                OnRelease();
        } else if (tap && DeckPieceInput && Save::TapToPlacePreference::Enabled() && DeckPiece.transform) {
            Lift(DeckPiece.transform->gameObject()->GetComponent<Piece>());
        }
        // A lift before the pick is decided must not leave the tray piece waiting: the next
        // press anywhere would then pick it, or pick it on top of a board piece.
        ClearPending();
    }
    if (Pointer::WentDown()) {
        if (Lifted()) {
            // Nothing is picked while a piece is lifted; a press on a tray piece may still
            // become a swipe of the tray.
            const Engine::RaycastHit2D hit = PieceUnder(at);
            if (hit && FindParentWithDeckComponent(hit.transform.Get()) != nullptr) BeginPending(hit);
        } else {
            Press(at);
        }
    }
    if (DeckPieceInput && Pointer::IsDown()) {
        const float dx = std::fabs(Pointer::delta().x);
        const float dy = std::fabs(Pointer::delta().y);
        const float margin = Pointer::IsTouch() ? DirectionMargin : 0.0f;
        PendingDeckPiece(dx > dy + margin, dy > dx + margin, at);
    }
    if (Dragging()) Follow(at);
}

void Selector::Press(Engine::Vector2 screen) {
    const Engine::Vector3 world = ScreenToWorld(screen);
    const Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast(world.XY(), Engine::Vector2{0.0f, 0.0f}, ProbeReach, LayerMask);
    if (!hit || hit.transform->gameObject()->tag() != "Piece") return;
    if (FindParentWithDeckComponent(hit.transform.Get()) != nullptr)
        BeginPending(hit);
    else
        OnSelect(hit);
}

void Selector::PendingDeckPiece(bool sideways, bool vertical, Engine::Vector2 screen) {
    DeckPieceSelectTimer += Engine::Time::deltaTime();
    if (sideways) {
        DeckPieceSelectTimer = 0.0f;
        _GestureScrolled = true;
        if (DeckPiece.transform)
            if (Deck* deck = FindParentWithDeckComponent(DeckPiece.transform.Get()))
                deck->GiveControl(screen);
    }
    if (!SelectedPiece && (DeckPieceSelectTimer >= DeckScrollTime || vertical)) {
        const Engine::RaycastHit2D hit = DeckPiece;
        ClearPending();
        OnSelect(hit);
    }
}

void Selector::BeginPending(const Engine::RaycastHit2D& hit) {
    DeckPieceInput = true;
    DeckPiece = hit;
    DeckPieceSelectTimer = 0.0f;
}

Engine::RaycastHit2D Selector::PieceUnder(Engine::Vector2 screen) const {
    return Engine::Physics2D::Raycast(ScreenToWorld(screen).XY(), Engine::Vector2{0.0f, 0.0f}, ProbeReach,
                                      LayerMask);
}

void Selector::ClearPending() {
    DeckPieceInput = false;
    DeckPieceSelectTimer = 0.0f;
}

void Selector::Follow(Engine::Vector2 screen) {
    const Engine::Vector3 world = ScreenToWorld(screen);
    const Engine::Vector3 target{world.x, world.y + OffsetY, LiftDepth};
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

void Selector::CountPickAttempt() {
    // A refused pick still counts: the Time countdown starts at the first attempt.
    if (PieceSelected++ == 0 && LevelManager::Mode == Mode::Time)
        ChallengeModeTimerBar::Timer = Timer::StartTimer;
}

void Selector::OnSelect(const Engine::RaycastHit2D& hit) {
    CountPickAttempt();
    if (!hit.transform) return; // the pending piece went with its board
    TryPick(hit.transform->gameObject()->GetComponent<Piece>());
}

bool Selector::TryPick(Piece* piece) {
    if (piece == nullptr || piece->Selected || piece->IsFixed) return false;
    if (TutorialPiece && TutorialPiece.Get() != piece->gameObject()) return false;

    LastSortingOrder += PickOrderStep;
    OnPieceSelected.Raise(piece);
    SelectedPiece = piece;
    _Lifted = false;
    _Carried = false;
    piece->OnSelect(LastSortingOrder);
    if (piece->MainSprite) LastSortingOrder = piece->MainSprite->sortingOrder();
    return true;
}

void Selector::OnRelease() {
    if (Lifted()) {
        PutBack();
        return;
    }
    EndSelection([](Piece& piece) { piece.OnRelease(); });
}

void Selector::EndSelection(const std::function<void(Piece&)>& release) {
    if (!SelectedPiece) return;
    Piece* piece = SelectedPiece.Get();
    EndFollow();
    Engine::Tweens::Kill(piece->transform());
    release(*piece);
    OnPieceDropped.Raise();
    SelectedPiece = nullptr;
    _Lifted = false;
    _Carried = false;
}

bool Selector::Lift(Piece* piece) {
    if (SelectedPiece) return false;
    CountPickAttempt();
    if (!TryPick(piece)) return false;
    KeepLifted();
    return true;
}

void Selector::KeepLifted() {
    if (!SelectedPiece) return;
    EndFollow();
    _Lifted = true;
    _Carried = false;
    const Piece& piece = *SelectedPiece;
    const auto* holder = dynamic_cast<const Engine::Component*>(piece.OnSelectHolder());
    if (holder == nullptr) {
        Hover(piece.transform()->position(), piece.transform()->lossyScale().x);
        return;
    }
    const Engine::Vector3 rest = holder->transform()->position();
    const Engine::Vector3 size = holder->transform()->lossyScale();
    // On the board it floats a little over its cell. In the tray it keeps the tray's size and
    // rises to its slot's top edge: the slot fills at once with the next piece, which must stay
    // in sight and in reach of a tap, and the buttons over the tray must stay clear.
    const bool onBoard = dynamic_cast<const BoardHolder*>(holder) != nullptr;
    const float rise = onBoard ? LiftRise * size.y : TraySlotHalfHeight * size.y;
    Hover({rest.x, rest.y + rise, rest.z}, size.x);
}

void Selector::DropAt(Engine::Vector3 world) {
    if (!Lifted()) return;
    EndSelection([world](Piece& piece) { piece.ReleaseAt(world); });
}

void Selector::PutBack() {
    if (!Lifted()) return;
    EndSelection([](Piece& piece) { piece.PutBack(); });
}

void Selector::Carry(Engine::Vector3 world, float size) {
    if (!Lifted()) return;
    _Carried = true;
    Hover({world.x, world.y + LiftRise * size, world.z}, size);
}

void Selector::TapWhileLifted(Engine::Vector2 screen) {
    const Engine::Vector3 world = ScreenToWorld(screen);
    const Engine::RaycastHit2D hit = PieceUnder(screen);
    Piece* tapped = hit ? hit.transform->gameObject()->GetComponent<Piece>() : nullptr;
    Piece* lifted = SelectedPiece.Get();
    if (tapped == lifted) {
        PutBack();
        return;
    }
    const bool fromTray = lifted->OnSelectHolder() != nullptr &&
                          dynamic_cast<BoardHolder*>(lifted->OnSelectHolder()) == nullptr;
    if (tapped != nullptr && fromTray && FindParentWithDeckComponent(tapped->transform()) != nullptr) {
        // Another tray piece: the player changed their mind about which piece to take.
        PutBack();
        Lift(tapped);
        return;
    }
    DropAt(world);
}

void Selector::Hover(Engine::Vector3 at, float size) {
    if (!SelectedPiece) return;
    Engine::Transform* t = SelectedPiece->transform();
    // The pick's own growth and any earlier hover give way to this one.
    Engine::Tweens::Kill(t);
    Engine::Tweens::Move(t, {at.x, at.y, LiftDepth}, LiftTime);
    Engine::Tweens::Scale(t, LiftScale * size, LiftTime);
}

} // namespace Varnet::Gameplay
