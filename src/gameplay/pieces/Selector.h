#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/tweens/Tween.h"

#include <functional>
#include <string>

namespace Varnet::Gameplay {

class Deck;
class Piece;
class PreviewHint;

// Turns the pointer (a finger, or the left mouse button) into piece actions. A press on a board
// piece picks it at once; a press on a tray piece waits: a sideways move hands the gesture to
// the tray as a scroll, a vertical move or a still finger picks the piece. The picked piece
// follows the pointer and is dropped when it lifts; where it lands the piece decides itself.
// Touch and mouse differ only where a fingertip needs it: a finger's motion must beat the other
// axis by a few pixels before it counts as a direction. With tap-to-place on, a tap (a press that
// barely moves and scrolls nothing) lifts the piece instead, and the next tap drops it; the
// keyboard lifts and drops through the same calls (Lift, DropAt, PutBack).
//
// Lifetime: the whole game scene. It keeps weak handles only, so a board destroyed under a drag
// leaves it with nothing selected on the next frame.
class Selector : public Engine::Component {
public:
    bool Lock = false;                             // input suspended while a tray arrow is held
    Engine::Ref<Engine::GameObject> TutorialPiece; // when set, the only piece that may be picked
    Engine::Ref<Piece> SelectedPiece;              // the piece being dragged
    Engine::LayerMask LayerMask = Engine::LayerMask::Nothing();
    float OffsetY = 0.0f;        // world units the dragged piece rides above the pointer
    int PieceSelected = 0;       // pick attempts since the level started
    float DeckScrollTime = 0.0f; // seconds a still finger on a tray piece waits before the pick
    float DeckPieceSelectTimer = 0.0f;
    bool DeckPieceInput = false;    // a press on a tray piece is neither pick nor scroll yet
    Engine::RaycastHit2D DeckPiece; // the probe result of that press
    // Draw order given to the last picked piece; grows by 10 per pick and is saved with an
    // unfinished board.
    int LastSortingOrder = 60;
    bool CanPlay = false;
    Engine::Ref<Gameplay::PreviewHint> PreviewHint; // looked up when enabled if not set

    static inline Engine::Event<Piece*> OnPieceSelected; // a piece is picked
    static inline Engine::Event<> OnPieceDropped;        // a picked piece has been released

    void OnSelect(const Engine::RaycastHit2D& hit);
    // Drops the dragged piece; a lifted one goes back where it came from.
    void OnRelease();

    // Lifting without a drag (a tap with tap-to-place on, or a key): the same pick as a press,
    // attempt counted, tutorial lock kept; the piece then waits, raised, until DropAt or PutBack.
    // False when the pick is refused or a piece is already held.
    bool Lift(Piece* piece);
    // Drops the lifted piece as a release at this world point would.
    void DropAt(Engine::Vector3 world);
    // The lifted piece back into the holder it came from, with no drop.
    void PutBack();
    // The lifted piece hovers over this world point, at the size of a holder `size` wide there,
    // and shows where it would land (the keyboard carries it along with its highlight).
    void Carry(Engine::Vector3 world, float size);
    // A piece is held by a tap or a key rather than by a finger or the mouse button.
    bool Lifted() const;
    // A piece follows the pointer.
    bool Dragging() const;
    // Input may act on the board now: playable, not locked, no hint preview showing.
    bool AcceptsInput() const;

    // The first Deck from transform up through its parents, or none.
    static Deck* FindParentWithDeckComponent(Engine::Transform* transform);
    void SetLock(bool locked) { Lock = locked; }
    void SetCanPlayFlag(bool canPlay) { CanPlay = canPlay; }
    void PieceLocked(Engine::GameObject* piece) { TutorialPiece = piece; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string TypeName() const override;

private:
    void PointerInput();
    // A press at this screen point: a board piece is picked, a tray piece becomes pending.
    void Press(Engine::Vector2 screen);
    // One frame of a pending tray press; sideways and vertical say which way the pointer moved.
    void PendingDeckPiece(bool sideways, bool vertical, Engine::Vector2 screen);
    void ClearPending();
    void BeginPending(const Engine::RaycastHit2D& hit);
    // The piece probe at a screen point.
    Engine::RaycastHit2D PieceUnder(Engine::Vector2 screen) const;
    // The pick shared by every way of picking: false when refused.
    bool TryPick(Piece* piece);
    void CountPickAttempt();
    // Ends the selection through `release` (one of the piece's own releases).
    void EndSelection(const std::function<void(Piece&)>& release);
    // The pointer's gesture, for telling a tap from a drag or a swipe.
    void TrackGesture(Engine::Vector2 screen);
    bool GestureIsTap() const;
    // A lifted piece: a tap on it puts it back, a tap on another tray piece while it came from
    // the tray lifts that one instead, any other tap drops it there.
    void TapWhileLifted(Engine::Vector2 screen);
    // A dragged piece let go by a tap stays lifted.
    void KeepLifted();
    // The lifted piece glides to float at `at`, a little larger than a holder `size` wide.
    void Hover(Engine::Vector3 at, float size);

    // Moves the dragged piece towards the pointer: one tween, remade only when the target moves.
    void Follow(Engine::Vector2 screen);
    void EndFollow();

    Engine::Tween _Follow;
    Engine::Vector3 _FollowTarget;

    bool _Lifted = false;
    bool _Carried = false; // the lifted piece rides with the keyboard's highlight
    Engine::Vector2 _GestureStart;
    float _GestureTravel = 0.0f;
    bool _GestureScrolled = false;

    Engine::Subscription _LevelStart, _CanPlay, _TimerGameOver, _MovesGameOver, _LevelRetried, _LevelFail,
        _LevelBack, _PieceLocked;
};

} // namespace Varnet::Gameplay
