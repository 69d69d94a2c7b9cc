/*
 * Carries a puzzle piece from lift to landing and plays its colour, outline and scale effects.
 * OnSelect detaches the piece and remembers its holder, Update moves its group and marks the
 * landing cell, and the three ways of letting go all end in Land. Land decides the holder, then
 * holds, drops and groups the piece before raising Snap. Probes find holders by physics layer,
 * first at the centre and then at the corner points that Initialize makes, so Awake and Initialize
 * must come before the first drag. Initialize also stores the base colours that every later flash
 * returns to.
 */
#include "gameplay/pieces/Piece.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/level/BoardGenerator.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ModeController.h"
#include "gameplay/pieces/GroupHandler.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/input/Pointer.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Physics2D.h"
#include "platform/tweens/Sequence.h"
#include "platform/tweens/SpriteTweens.h"
#include "platform/tweens/Tweens.h"
#include "save/MotionPreference.h"
#include "save/Persistent.h"

#include <algorithm>
#include <array>

namespace Varnet::Gameplay {

namespace {

constexpr float MoveTime = 0.2f;
constexpr float ProbeReach = 100.0f;
constexpr int FixedOrder = 60;
// One below FixedOrder, the same gap UpdateSortingLayers keeps, so a released piece's shadow lies
// under fixed bodies.
constexpr int RestingShadowOrder = 59;
constexpr float FlashDelay = 0.25f;
constexpr float FlashTime = 0.25f;
// A factor on the base colour: a channel of 0.6 peaks at 0.6 * 1.25 = 0.75.
constexpr float FlashEffect = 1.25f;

constexpr std::array<NeighbourType, 4> Sides{NeighbourType::Up, NeighbourType::Right, NeighbourType::Left,
                                             NeighbourType::Down};

// Gives null both for a missing child and for a child without a renderer, so a template may leave
// out parts; the users of these fields test them first.
Engine::SpriteRenderer* ChildSprite(Engine::Transform* parent, const char* name) {
    Engine::Transform* child = parent->Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

// Depth is left out, so a dragged piece drawn at another z still measures its true distance on the
// board plane.
float Distance2D(Engine::Vector3 a, Engine::Vector3 b) {
    return Engine::Vector3::Distance({a.x, a.y, 0.0f}, {b.x, b.y, 0.0f});
}

// No holder counts as not the tray: a piece that had none when lifted and lands in the tray raises
// CountMoves in Land.
bool IsTrayHolder(Interfaces::IHolder* holder) {
    return holder != nullptr && dynamic_cast<BoardHolder*>(holder) == nullptr;
}

} // namespace

// The handle is kept as a Component and cast across to the interface on each call, so a destroyed
// holder reads as null here.
Interfaces::IHolder* Piece::Holder() const {
    return dynamic_cast<Interfaces::IHolder*>(_Holder.Get());
}

// A holder that is not also a Component fails the cast and is stored as none.
void Piece::SetHolder(Interfaces::IHolder* holder) {
    _Holder = dynamic_cast<Engine::Component*>(holder);
}

Interfaces::IHolder* Piece::OnSelectHolder() const {
    return dynamic_cast<Interfaces::IHolder*>(_OnSelectHolder.Get());
}

// Compares link counts, not links: going from 1 to 2 raises Grouped, from 2 to 1 is silent, and
// swapping one neighbour for another is silent too. The old count is replaced after the event, so
// a listener still reads the previous value from LastNeighboursCount.
void Piece::SetGroupedNeighbours(NeighbourMap neighbours) {
    _GroupedNeighbours = std::move(neighbours);
    const int count = NeighboursCount();
    if (_LastNeighboursCount < count) Grouped.Raise();
    _LastNeighboursCount = count;
}

Piece* Piece::GroupedNeighbour(NeighbourType type) const {
    for (const auto& [side, piece] : _GroupedNeighbours)
        if (side == type) return piece.Get();
    return nullptr;
}

// The map holds an entry for each side even when unlinked, so its size says nothing; only entries
// with a piece count.
int Piece::NeighboursCount() const {
    return static_cast<int>(std::count_if(_GroupedNeighbours.begin(), _GroupedNeighbours.end(),
                                          [](const auto& entry) { return static_cast<bool>(entry.second); }));
}

Engine::BoxCollider2D* Piece::BoxCollider2D() {
    if (!_BoxCollider2D) _BoxCollider2D = GetComponent<Engine::BoxCollider2D>();
    return _BoxCollider2D.Get();
}

// The parent search comes first, while the piece still hangs under its board. OnSelect detaches
// it, so a first lookup made during a drag relies on the scene search.
Gameplay::Board* Piece::GetBoard() {
    if (!Board) Board = GetComponentInParent<Gameplay::Board>();
    if (!Board) Board = Engine::FindObjectOfType<Gameplay::Board>();
    return Board.Get();
}

// Fills only empty fields, which keeps the sprites a template has set.
void Piece::FindSprites() {
    Engine::Transform* t = transform();
    if (!MainSprite) MainSprite = ChildSprite(t, "Main");
    if (!Outline) Outline = ChildSprite(t, "Outline");
    if (!Shadow) Shadow = ChildSprite(t, "Shadow");
    if (!UpKey) UpKey = ChildSprite(t, "Key Up");
    if (!RightKey) RightKey = ChildSprite(t, "Key Right");
    if (!LeftKey) LeftKey = ChildSprite(t, "Key Left");
    if (!DownKey) DownKey = ChildSprite(t, "Key Down");
    if (!Dot) Dot = ChildSprite(t, "Dot");
}

void Piece::Awake() {
    FindSprites();
}

// Both callbacks capture a raw this, so the subscriptions must not outlast the piece; OnDisable
// ends them.
void Piece::OnEnable() {
    _PieceSelectedSubscription =
        Selector::OnPieceSelected.Subscribe([this](Piece* piece) { PieceSelected(piece); });
    _LevelCompleteSubscription = LevelManager::LevelComplete.Subscribe([this](int id) { LevelComplete(id); });
}

void Piece::OnDisable() {
    _PieceSelectedSubscription.Reset();
    _LevelCompleteSubscription.Reset();
}

// The neighbours must be coloured already, because each tab copies its neighbour's current colour.
// The fields taken from the children in Awake must be set too.
void Piece::Initialize() {
    Gameplay::Board* board = GetBoard();
    // Corner points sit half a body width from the centre; a board without a measurable first
    // piece falls back to the one-unit cell.
    float s = 0.5f;
    if (board != nullptr && !board->Pieces.empty() && board->Pieces[0] && board->Pieces[0]->MainSprite) {
        // A body 1.2 wide gives s = 0.6, so a piece at (2, 3) gets its top left point at (1.4,
        // 3.6).
        const float width = board->Pieces[0]->MainSprite->bounds().width;
        if (width > 0.0f) s = width * 0.5f;
    }

    const Engine::Vector3 p = transform()->position();
    // A point is created once and only moved on a later call. Being a child, it then travels and
    // scales with the piece, so the corner probes follow a drag.
    auto point = [this, p](Engine::Ref<Engine::Transform>& field, const char* name, float dx, float dy) {
        if (!field) {
            Engine::GameObject* go = Engine::GameObject::Create(name);
            go->transform()->SetParent(transform(), true);
            field = go->transform();
        }
        field->SetPosition({p.x + dx, p.y + dy, p.z});
    };
    point(TopLeftPoint, "Top left point", -s, s);
    point(TopRightPoint, "Top right point", s, s);
    point(BottomLeftPoint, "Bottom left point", -s, -s);
    point(BottomRightPoint, "Bottom right point", s, -s);

    if (MainSprite) MainSpriteColor = MainSprite->color();

    // The members are references, so the loops below write straight into the piece's own fields.
    struct Tab {
        Engine::Ref<Engine::SpriteRenderer>& Key;
        Engine::Ref<Engine::SpriteRenderer>& Neighbour;
        Engine::Color& KeyColor;
        NeighbourType Side;
    };
    std::array<Tab, 4> tabs{{{UpKey, UpPiece, UpKeyColor, NeighbourType::Up},
                             {RightKey, RightPiece, RightKeyColor, NeighbourType::Right},
                             {LeftKey, LeftPiece, LeftKeyColor, NeighbourType::Left},
                             {DownKey, DownPiece, DownKeyColor, NeighbourType::Down}}};
    for (Tab& tab : tabs) {
        if (!tab.Key || board == nullptr) continue;
        Piece* neighbour = board->GetAdjacentPiece(ID, tab.Side);
        if (neighbour == nullptr || !neighbour->MainSprite) continue;
        // A tab shows the colour of the cell it reaches into.
        tab.Neighbour = neighbour->MainSprite;
        tab.KeyColor = neighbour->MainSprite->color();
        tab.Key->SetColor(tab.KeyColor);
    }

    if (!ModeController::MultiColorPiece) {
        // Dropping the handle as well as the sprite makes the later sorting, mask and flash code
        // skip the tabs. It has to follow the loop above, which still needs the handles to record
        // neighbours and colours.
        for (Tab& tab : tabs) {
            if (tab.Key) tab.Key->SetSprite(nullptr);
            tab.Key.Reset();
        }
    }

    if (ModeController::PieceOutline && Outline) {
        // The fade is made second, so its alpha is the one that stays.
        Engine::SpriteTweens::ColorTo(Outline.Get(), Engine::Color::Black(), 0.25f);
        Engine::SpriteTweens::Fade(Outline.Get(), 0.5f, 0.25f);
    }

    if (Dot) Dot->gameObject()->SetActive(false);
}

// A fixed piece ignores the lift altogether: Selected stays false, so Update never drags it.
void Piece::OnSelect(int lastSortingOrder) {
    if (IsFixed) return;
    Selected = true;
    transform()->SetParent(nullptr, true);
    if (Engine::BoxCollider2D* box = BoxCollider2D()) box->SetSize({1.0f, 1.0f});
    Gameplay::Board* board = GetBoard();
    const float boardScale = board != nullptr ? board->transform()->localScale().x : 1.0f;
    // Without a parent the piece no longer inherits the board's scale, so it is multiplied in: a
    // board at 0.8 gives 0.88, a tenth larger than a resting piece.
    Engine::Tweens::Scale(transform(), 1.1f * boardScale, MoveTime);
    // The body's order must be set before UpdateSortingLayers, which derives the others from it:
    // 70 gives tabs at 71 and the shadow at 69.
    if (MainSprite) MainSprite->SetSortingOrder(lastSortingOrder);
    AnimateColor(FlashDelay, FlashTime, FlashEffect);
    UpdateSortingLayers();
    // A piece lifted from the tray must stay visible once it leaves the strip's mask.
    SetSpriteMaskInteraction(false);
    // Land compares against this to tell a real move from a drop back where the piece came from.
    _OnSelectHolder = _Holder;
}

void Piece::Update() {
    if (Selected) {
        // Whichever device drags it: a mouse on a touchscreen laptop highlights as a finger does.
        if (Engine::Pointer::IsDown()) ReserveHolder();
        // Runs without a held pointer too, so a piece lifted by a key or a tap still moves its
        // group along.
        GroupHandler::Move(this, transform()->localScale().x);
    }
    if (ModeController::PieceOutline && Outline && MainSprite)
        Outline->SetSortingOrder(MainSprite->sortingOrder() + 1);
}

// The direction is zero, so the ray tests just the point itself. Only HolderLayerMask layers
// answer; with the mask left at Nothing no holder is found.
Engine::RaycastHit2D Piece::Probe(Engine::Vector3 point) const {
    return Engine::Physics2D::Raycast(point.XY(), Engine::Vector2{0.0f, 0.0f}, ProbeReach, HolderLayerMask);
}

// The corners are tried only when the centre misses, so a piece hanging over the board's edge can
// still find a cell.
Engine::RaycastHit2D Piece::ProbeUnderPiece() {
    Engine::RaycastHit2D hit = Probe(transform()->position());
    if (!hit) hit = FindEdgeHolderHit();
    return hit;
}

// Distance runs from the piece to the holder's own position, not to the probed corner: with
// holders 0.9 and 0.6 away, the second wins. Two corners may find the same holder, which changes
// nothing, and the stable sort settles ties in the order the corners are listed.
Engine::RaycastHit2D Piece::FindEdgeHolderHit() {
    std::vector<HitHolder> hits;
    for (const Engine::Ref<Engine::Transform>& corner :
         {TopLeftPoint, TopRightPoint, BottomLeftPoint, BottomRightPoint})
        if (corner) AddHolderHitToList(hits, Probe(corner->position()));
    std::stable_sort(hits.begin(), hits.end(),
                     [](const HitHolder& a, const HitHolder& b) { return a.Distance < b.Distance; });
    return hits.empty() ? Engine::RaycastHit2D{} : hits.front().RaycastHit2D;
}

void Piece::AddHolderHitToList(std::vector<HitHolder>& list, const Engine::RaycastHit2D& hit) const {
    if (!hit || !hit.transform) return;
    list.push_back({hit, Distance2D(hit.transform->position(), transform()->position())});
}

// Moves the landing highlight to follow the drag. It only marks cells: Land probes again on
// release and never reads the cells remembered here.
void Piece::ReserveHolder() {
    Gameplay::Board* board = GetBoard();
    const Engine::RaycastHit2D hit = ProbeUnderPiece();
    BoardHolder* previous = LastHolderGO ? LastHolderGO->GetComponent<BoardHolder>() : nullptr;
    if (!hit) {
        if (previous != nullptr) previous->OffReserve();
        if (NearestHolder) NearestHolder->OffReserve();
        return;
    }
    Engine::GameObject* hitObject = hit.transform->gameObject();
    if (!hitObject->CompareTag("BoardHolder")) return;

    // The old marks must go before LastHolderGO and NearestHolder are overwritten, as these are
    // the only record of where they were.
    for (BoardHolder* cell : {previous, NearestHolder.Get()}) {
        if (cell == nullptr) continue;
        if (HasNeighbours())
            GroupHandler::OffReserve(this, cell);
        else
            cell->OffReserve();
    }
    LastHolderGO = hitObject;
    LastHolder = hitObject->GetComponent<BoardHolder>();
    if (!LastHolder || board == nullptr) return;

    // Over a free cell, a lone piece marks it at once, while a group marks its cells only if the
    // whole drop is allowed.
    if (!LastHolder->Piece) {
        if (!HasNeighbours()) {
            board->ClearsAllReserves();
            LastHolder->OnReserve(MainSprite.Get());
        } else if (GroupHandler::CanDrop(this, LastHolder.Get())) {
            GroupHandler::OnReserve(this, LastHolder.Get());
        }
        return;
    }
    // Over an occupied cell the mark goes to the nearest free one instead, and only for a lone
    // piece.
    NearestHolder = board->FindNearestHolder(LastHolder.Get(), transform()->position());
    if (NearestHolder && !HasNeighbours()) {
        board->ClearsAllReserves();
        NearestHolder->OnReserve(MainSprite.Get());
    }
}

// Probes where the piece is now, with the corner fallback; ReleaseAt tests only the given point,
// having no drag to forgive.
void Piece::OnRelease() {
    Land(ProbeUnderPiece(), transform()->position());
}

void Piece::ReleaseAt(Engine::Vector3 point) {
    Land(Probe(point), point);
}

// An empty hit skips every drop branch, so Land hands the piece back to the holder it still has.
void Piece::PutBack() {
    Land({}, transform()->position());
}

// A refused drop needs no branch of its own: the holder is simply left unchanged, and the closing
// steps return the piece to it. Each accepted drop sets the holder before raising Dropped, so
// listeners see the new one.
void Piece::Land(const Engine::RaycastHit2D& hit, Engine::Vector3 at) {
    Selected = false;
    Engine::Tweens::Scale(transform(), Engine::Vector3::One(), MoveTime);
    if (Shadow) Shadow->SetSortingOrder(RestingShadowOrder);

    Gameplay::Board* board = GetBoard();
    if (hit) {
        Engine::GameObject* hitObject = hit.transform->gameObject();
        Interfaces::IHolder* target = hitObject->GetComponent<Interfaces::IHolder>();
        auto* cell = dynamic_cast<BoardHolder*>(target);
        if (cell != nullptr && cell->Piece) {
            // Over an occupied cell: the free cell around the one actually under the piece. The
            // cell remembered while dragging may be a frame old, or unset when the drag never
            // reached a held pointer.
            BoardHolder* nearest = board != nullptr ? board->FindNearestHolder(cell, at) : nullptr;
            if (nearest != nullptr && GroupHandler::CanDrop(this, nearest)) {
                SetHolder(nearest);
                Dropped.Raise();
            }
        } else if (cell != nullptr) {
            if (GroupHandler::CanDrop(this, cell)) {
                SetHolder(cell);
                Dropped.Raise();
                // Lifting a piece from a cell and dropping it on that same cell raises Dropped but
                // costs no move.
                if (Holder() != OnSelectHolder()) CountMoves.Raise();
            }
        } else if (target != nullptr && !HasNeighbours()) {
            // Taking a piece off the board into the tray is a move; moving within the tray is not.
            const bool fromTray = IsTrayHolder(OnSelectHolder());
            // Only a piece without links gets here; a group let go over the tray keeps its old
            // holder and goes back.
            SetHolder(target);
            Dropped.Raise();
            if (!fromTray) CountMoves.Raise();
        }
    }

    // Runs for accepted and refused drops alike. Grouping comes after the piece has been held and
    // dropped, and Snap comes last, so its listeners find holder and links settled.
    if (Interfaces::IHolder* holder = Holder()) holder->Hold(this);
    if (auto* cell = HolderAs<BoardHolder>()) GroupHandler::Drop(this, cell);
    GroupHandler::Group(this);
    Snap.Raise();
}

// Edits a copy and stores it through SetGroupedNeighbours, so the count check and the Grouped
// event still happen. A null piece clears the side. Only this piece's link changes; the other
// piece needs its own call.
void Piece::SetGroupNeighbour(NeighbourType type, Piece* piece) {
    NeighbourMap neighbours = _GroupedNeighbours;
    auto it =
        std::find_if(neighbours.begin(), neighbours.end(), [type](const auto& e) { return e.first == type; });
    if (it != neighbours.end())
        it->second = piece;
    else
        neighbours.emplace_back(type, piece);
    SetGroupedNeighbours(std::move(neighbours));
}

// A second call does nothing, so Fixed is raised once for as long as IsFixed stays set.
void Piece::Fix() {
    if (IsFixed) return;
    IsFixed = true;
    if (Gameplay::Board* board = GetBoard()) {
        // Neighbours are looked up around the home cell, and those already fixed flash along with
        // this piece.
        for (NeighbourType side : Sides) {
            BoardHolder* cell = board->GetAdjacentHolder(ID, side);
            if (cell != nullptr && cell->Piece && cell->Piece->IsFixed)
                cell->Piece->AnimateColor(FlashDelay, FlashTime, FlashEffect);
        }
    }
    // Gives tabs at 61 and the shadow at 59, the resting shadow order.
    if (MainSprite) MainSprite->SetSortingOrder(FixedOrder);
    UpdateSortingLayers();
    AnimateColor(FlashDelay, FlashTime, FlashEffect);
    // With PieceOutline on, the outline is a lasting part of the style, and this effect would fade
    // it out.
    if (!ModeController::PieceOutline)
        AnimateOutline(0.0f, FlashTime, Utils::Persistent::GameData()->CorrectOutLineColor);
    Fixed.Raise();
}

void Piece::UpdateSortingLayers() {
    if (!MainSprite) return;
    const int order = MainSprite->sortingOrder();
    for (const Engine::Ref<Engine::SpriteRenderer>& key : {UpKey, RightKey, LeftKey, DownKey})
        if (key) key->SetSortingOrder(order + 1);
    if (Shadow) Shadow->SetSortingOrder(order - 1);
}

void Piece::SetSpriteMaskInteraction(bool visibleInsideMask) {
    const Engine::SpriteMaskInteraction mode = visibleInsideMask
                                                   ? Engine::SpriteMaskInteraction::VisibleInsideMask
                                                   : Engine::SpriteMaskInteraction::None;
    // The shadow and the outline too: a tray piece scrolled past the strip's edge would otherwise
    // leave them hanging outside the strip, beside the arrows.
    for (const Engine::Ref<Engine::SpriteRenderer>& sprite :
         {MainSprite, UpKey, RightKey, LeftKey, DownKey, Shadow, Outline})
        if (sprite) sprite->SetMaskInteraction(mode);
}

// Flashes from the stored base colours rather than the ones on screen, so a flash begun during
// another still ends on the right colour. Initialize must have stored them first.
void Piece::AnimateColor(float delay, float tweenTime, float colorEffect) {
    if (!MainSprite) return;
    struct Part {
        Engine::SpriteRenderer* Sprite;
        Engine::Color Base;
    };
    std::vector<Part> parts{{MainSprite.Get(), MainSpriteColor}};
    if (UpKey) parts.push_back({UpKey.Get(), UpKeyColor});
    if (RightKey) parts.push_back({RightKey.Get(), RightKeyColor});
    if (LeftKey) parts.push_back({LeftKey.Get(), LeftKeyColor});
    if (DownKey) parts.push_back({DownKey.Get(), DownKeyColor});

    const float half = tweenTime / 2.0f;
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.PrependInterval(delay);
    for (const Part& part : parts)
        sequence.Join(Engine::SpriteTweens::ColorTo(part.Sprite, part.Base * colorEffect, half));
    sequence.AppendInterval(tweenTime);
    for (const Part& part : parts)
        sequence.Join(Engine::SpriteTweens::ColorTo(part.Sprite, part.Base, half));
}

void Piece::AnimateOutline(float delay, float tweenTime, Engine::Color targetColor) {
    if (!Outline) return;
    // Lifts the outline well above the body, from 60 to 70 for a fixed piece. Update rewrites this
    // order only under PieceOutline, when Fix does not call here.
    if (MainSprite) Outline->SetSortingOrder(MainSprite->sortingOrder() + 10);
    const float half = tweenTime / 2.0f;
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.PrependInterval(delay);
    sequence.Append(Engine::SpriteTweens::ColorTo(Outline.Get(), targetColor, half));
    sequence.PrependInterval(half);
    sequence.Append(Engine::SpriteTweens::Fade(Outline.Get(), 0.0f, half));
}

// Runs as a coroutine. The motion preference is read after the wait, and reduced motion drops only
// the punch, not the new sorting order.
Engine::Routine Piece::AnimateScale(float delay, float tweenTime, float scaleEffect) {
    co_await Engine::WaitForSeconds(delay);
    if (ModeController::PieceOutline && MainSprite) {
        // Steps of two keep body and outline pairs apart: from 60, ID 3 takes 66 and 67, and ID 4
        // takes 68 and 69.
        MainSprite->SetSortingOrder(MainSprite->sortingOrder() + 2 * ID);
        UpdateSortingLayers();
    }
    if (Save::MotionPreference::Reduced()) co_return;
    Engine::Tweens::PunchScale(transform(), {scaleEffect, scaleEffect, scaleEffect}, tweenTime, 0, 0.0f);
}

// Turns the piece into a plain upright square, then starts its part of a wave that crosses the
// board in ID order.
void Piece::LevelComplete(int) {
    if (ModeController::MultiColorPiece && MainSprite) {
        MainSprite->SetSprite(BoardGenerator::LoadSprite(BoardGenerator::SquarePieceSprite, true));
        MainSprite->SetColor(MainSpriteColor);
    }
    // The tab handles are kept, so AnimateColor below still tweens these renderers, with nothing
    // to draw.
    for (const Engine::Ref<Engine::SpriteRenderer>& key : {UpKey, RightKey, LeftKey, DownKey})
        if (key) key->SetSprite(nullptr);
    if (Shadow) Shadow->SetColor(Shadow->color().WithAlpha(0.0f));
    transform()->SetEulerZ(0.0f);

    Gameplay::Board* board = GetBoard();
    const int cells = board != nullptr ? board->Height * board->Width : 0;
    // On a 6 by 5 board with an animation time of 1.5 seconds, step is 0.05 and piece 10 starts
    // after 0.5 seconds. Without a board the step is 0 and the pieces start together, with no
    // division by zero.
    const float step =
        cells > 0 ? Utils::Persistent::GameData()->LevelCompleteAnimationTime / static_cast<float>(cells)
                  : 0.0f;
    const float delay = step * static_cast<float>(ID);
    StartCoroutine(AnimateScale(delay, 0.5f, 0.35f));
    AnimateColor(delay, 0.5f, 1.25f);
}

// Whichever piece was selected, each enabled piece clears its own mark, so the group logic starts
// from an unmarked board.
void Piece::PieceSelected(Piece*) {
    Visited = false;
}

// Silent unless the game data's Testing flag is on.
void Piece::Log(const std::string& message) const {
    if (!Utils::Persistent::GameData()->Testing) return;
    Engine::Debug::Log(Engine::Debug::FormatTyped(TypeName(), message));
}

} // namespace Varnet::Gameplay
