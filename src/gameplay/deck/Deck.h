#pragma once

#include "gameplay/board/IHolder.h"
#include "gameplay/deck/TrayScroll.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "utils/SpriteGroup.h"

#include <string>
#include <vector>

namespace Varnet::Gameplay {

class Board;
class DeckHolder;
class Piece;
class Selector;

// The tray below the board: a row of slots (DeckHolder) on the child strip "Content", which the
// player scrolls by dragging it, by a sideways gesture on a tray piece that the selector hands
// over, or with the arrow buttons. A piece dropped on the tray goes into the slot nearest its x,
// pushing the pieces from there one slot to the right. The slots are built for each level (one
// per piece of the board) and destroyed when the level is left.
//
// The deck scales itself to (1, Height, 1); "Content" undoes the y part so slots stay square.
// The tray is not scaled in x, so the strip's offset is in world units.
//
// Lifetime: the whole game scene. Slots and the pieces resting in them go with the deck.
class Deck : public Engine::Component, public Interfaces::IHolder {
public:
    bool Lock = false; // input and snap-back suspended (an arrow button is held)
    Engine::Ref<Gameplay::Board> Board;
    Engine::Ref<Engine::Transform> Content; // the child "Content" when not set
    Engine::Ref<Gameplay::Selector> Selecter;
    float Height = 0.0f;                          // the deck's y scale: visible world height / 27
    float PieceSize = 0.0f;                       // each slot's scale: visible world height / 23
    std::vector<float> HolderDistances;           // scratch of the nearest-slot search, one per slot
    std::vector<Engine::Ref<DeckHolder>> Holders; // left to right
    // The canvas whose scale factor turns the markers' canvas units into screen pixels; the
    // markers' own canvas when not set.
    Engine::Ref<Engine::Canvas> MainCanvas;
    float WorldScreenWidth = 0.0f;
    float StartingPoint = 0.0f;                                  // local x of the first slot
    Engine::Ref<Engine::RectTransform> DeckReference;            // optional: sets the deck's y
    Engine::Ref<Engine::RectTransform> MostRightHolderReference; // the right end of the row
    Engine::Vector3 MostRightHolderPosition;                     // its world position (z = 0)
    // Drag, fling and their state (DeckInput, ContentPickOffsetX, ScrollVelocity, ScrollSpeed).
    TrayScroll Scroll;
    Engine::Ref<Utils::SpriteGroup> SpriteGroup; // the one on this object, added when missing

    // A held arrow has scrolled the strip out of bounds.
    static inline Engine::Event<> CancelButtonInput;

    // Inserts the piece into the slot nearest its world x (ties to the left).
    void Hold(Piece* piece) override;
    // The slot nearest position.x; none without slots.
    DeckHolder* FindClosestHolder(Engine::Vector3 position);
    // The first empty slot from the left, or the last slot when all are full; -1 without slots.
    int FindLastDeckHolderWithPiece() const;
    // Scrolls the strip, if need be, until the slot `index` is in full view (a short glide).
    void KeepInView(int index);
    // Takes over the selector's sideways gesture on a tray piece.
    void GiveControl(Engine::Vector2 screenPosition);
    // One frame of arrow scrolling in world direction `direction`.
    void Move(Engine::Vector3 direction);
    void SetLock(bool locked) { Lock = locked; }
    // Destroys every slot at once, with the pieces resting in them.
    void DestroyHolders();
    // Collects the tray's sprites again and fades them in (at once when instant).
    void ShowDeck(bool instant);
    void HideDeck();
    // Builds the slots of a new level: one per piece of the board.
    void LevelStart(int levelNumber);
    // Sizes and places the tray and its slots for the screen as it is now, pieces and scroll kept.
    void Relayout();
    // The tray has been laid out again; its frame follows.
    static inline Engine::Event<> Relaid;

    // The strip's offset: Content's local x.
    float ContentOffset() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string TypeName() const override { return "Deck"; }

private:
    // Width, starting point, scales and the right marker from the camera; false without one.
    bool ComputeMetrics();
    // The tray's height on the screen, from its marker when it has one.
    void PlaceOnScreen();
    Engine::Vector3 MarkerWorldPosition(const Engine::RectTransform& marker) const;
    void SetContentOffset(float offset);
    // The strip under the pointer, flat on the deck.
    void DragContent(float pointerX);
    void PointerInput();
    void SnapBack();
    // Whether a press at this world point starts a drag of this deck's strip.
    bool OwnsPoint(Engine::Vector2 world) const;
    bool SelectorHoldsPiece() const;
    void FadeIn();

    bool _MetricsReady = false;
    Engine::Tween _KeepInView;
    Engine::Subscription _LevelStart, _LevelFail, _LevelRetried, _LevelComplete, _LevelReset;
    Engine::Subscription _HideDeck, _Menu, _ScreenResized;
};

} // namespace Varnet::Gameplay
