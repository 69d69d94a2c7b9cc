#pragma once

#include "gameplay/board/HitHolder.h"
#include "gameplay/board/IHolder.h"
#include "gameplay/board/NeighbourType.h"
#include "gameplay/pieces/IPiece.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"

#include <string>
#include <utility>
#include <vector>

namespace Varnet::Gameplay {

class Board;
class BoardHolder;

// One puzzle piece: a flat-coloured body, optional tabs painted in the colour of the cell they
// reach into, a shadow, an outline and a hint dot, all on child objects of the template. It knows
// its home cell (ID), the holder it rests in (a board cell, a tray slot or the tray) and its
// group links. While the selector drags it, the piece finds the cell under itself, highlights
// the landing cell, decides on release where it goes and raises the piece events.
//
// Lifetime: built with its board and destroyed with it. Every handle it keeps (board, holder,
// sprites, links) reads as none once its object is gone.
class Piece : public Engine::Component, public Interfaces::IPiece {
public:
    // Group links, walked in the order Up, Right, Down, Left (the order of insertion).
    using NeighbourMap = std::vector<std::pair<NeighbourType, Engine::Ref<Piece>>>;

    int ID = 0;
    Engine::Ref<Gameplay::Board> Board; // looked up on first need

    // The holder the piece rests in, or none (while dragged it is still the one it came from).
    Interfaces::IHolder* Holder() const;
    void SetHolder(Interfaces::IHolder* holder);
    // The holder at the moment the piece was picked up.
    Interfaces::IHolder* OnSelectHolder() const;
    template <typename T> T* HolderAs() const { return dynamic_cast<T*>(Holder()); }

    bool IsFixed = false;
    bool IsPlaced = false; // saved and restored with the board; nothing sets it true

    Engine::Color MainSpriteColor;
    Engine::Color UpKeyColor, RightKeyColor, LeftKeyColor, DownKeyColor;

    // Taken from the children "Main", "Shadow", "Outline", "Key <Side>" and "Dot" when created,
    // unless the template set them.
    Engine::Ref<Engine::SpriteRenderer> MainSprite, Shadow, Outline;
    Engine::Ref<Engine::SpriteRenderer> UpKey, RightKey, LeftKey, DownKey;
    // The main sprites of the home neighbours on the tab sides.
    Engine::Ref<Engine::SpriteRenderer> UpPiece, RightPiece, LeftPiece, DownPiece;
    Engine::Ref<Engine::SpriteRenderer> Dot;

    Engine::Ref<Engine::GameObject> LastHolderGO;
    Engine::Ref<BoardHolder> LastHolder;
    Engine::Ref<BoardHolder> NearestHolder;

    bool Selected = false;
    // The layers of the board cells, the tray slots and the tray (never the pieces' own layer);
    // the template sets it.
    Engine::LayerMask HolderLayerMask = Engine::LayerMask::Nothing();

    Engine::Ref<Engine::Transform> TopLeftPoint, TopRightPoint, BottomLeftPoint, BottomRightPoint;

    bool Visited = false; // scratch mark of the group logic

    const NeighbourMap& GroupedNeighbours() const { return _GroupedNeighbours; }
    // Stores the map; raises Grouped when it holds more links than before.
    void SetGroupedNeighbours(NeighbourMap neighbours);
    int LastNeighboursCount() const { return _LastNeighboursCount; }
    // The piece linked on that side, or none.
    Piece* GroupedNeighbour(NeighbourType type) const;
    int NeighboursCount() const;
    bool HasNeighbours() const { return NeighboursCount() > 0; }

    Engine::BoxCollider2D* BoxCollider2D();

    // Raised by every piece; no arguments.
    static inline Engine::Event<> Dropped;    // a new holder accepted the piece on release
    static inline Engine::Event<> CountMoves; // the drop counts as a move
    static inline Engine::Event<> Snap;       // end of every release
    static inline Engine::Event<> Grouped;    // a piece's link count grew
    static inline Engine::Event<> Fixed;      // a piece became fixed

    // Prepares the piece once it is coloured: corner points, tab colours, style.
    void Initialize();
    void OnSelect(int lastSortingOrder) override;
    void OnRelease() override;
    // The release of a piece lifted by a tap or a key: the same rules as OnRelease, as if the
    // piece were let go with its centre at `point` (a board cell, a tray slot or nothing there).
    void ReleaseAt(Engine::Vector3 point);
    // Ends a lift without a drop: the piece (and its group) goes back to the holder it came from.
    void PutBack();
    void ReserveHolder();
    // The hit nearest the piece among the four corner probes, or an empty hit.
    Engine::RaycastHit2D FindEdgeHolderHit();
    void AddHolderHitToList(std::vector<HitHolder>& list, const Engine::RaycastHit2D& hit) const;
    void SetGroupNeighbour(NeighbourType type, Piece* piece);
    void Fix();
    // Tabs one above the body, the shadow one below.
    void UpdateSortingLayers();
    // Body and tabs drawn only inside sprite masks (true) or everywhere (false).
    void SetSpriteMaskInteraction(bool visibleInsideMask);
    void AnimateColor(float delay, float tweenTime, float colorEffect);
    void AnimateOutline(float delay, float tweenTime, Engine::Color targetColor);
    Engine::Routine AnimateScale(float delay, float tweenTime, float scaleEffect);
    void LevelComplete(int levelID);
    void PieceSelected(Piece* piece);
    void Log(const std::string& message) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string TypeName() const override { return "Piece"; }

private:
    Gameplay::Board* GetBoard();
    // Centre probe, then the corner probes.
    Engine::RaycastHit2D ProbeUnderPiece();
    Engine::RaycastHit2D Probe(Engine::Vector3 point) const;
    // Where a released piece goes, for whatever the probe found; `at` is where it was let go.
    void Land(const Engine::RaycastHit2D& hit, Engine::Vector3 at);
    void FindSprites();

    NeighbourMap _GroupedNeighbours{{NeighbourType::Up, nullptr},
                                    {NeighbourType::Right, nullptr},
                                    {NeighbourType::Down, nullptr},
                                    {NeighbourType::Left, nullptr}};
    int _LastNeighboursCount = 0;
    Engine::Ref<Engine::Component> _Holder;
    Engine::Ref<Engine::Component> _OnSelectHolder;
    Engine::Ref<Engine::BoxCollider2D> _BoxCollider2D;
    Engine::Subscription _LevelCompleteSubscription;
    Engine::Subscription _PieceSelectedSubscription;
};

} // namespace Varnet::Gameplay
