/*
 * Lets the player lift, carry and drop pieces with the keyboard by moving a ring between tray and
 * board, with the screen's controls as a further stop. Update first asks Ready, then hands pressed
 * keys to Act, which changes the stop, the tray index or the board cell, or lifts or drops a
 * piece. Target turns that state into a position and size, and Press, CarryLifted and ShowRing all
 * start from it, so drop point, carried piece and ring stay together. The tray index counts the
 * pieces present, not the slots.
 */
#include "gameplay/pieces/KeyboardPlay.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/BoardGenerator.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <array>

namespace Varnet::Gameplay {

namespace {

using Engine::KeyCode;

constexpr const char* RingSprite = "Sprites/Keyboard Ring";
// Above the lifted piece, which takes the selector's running order.
constexpr int RingOrderAbovePicks = 5;
// A tray piece is small in its slot; the ring goes round the slot's well instead, clear of its tabs.
constexpr float TrayRingScale = 1.2f;
// Over the tray a carried piece floats this much of a slot higher: clear of the ringed piece,
// below the buttons over the tray.
constexpr float TrayHover = 0.5f;

// Polled in this order, so Tab is handled before an arrow that goes down in the same frame.
constexpr std::array<KeyCode, 7> Keys{KeyCode::Tab,  KeyCode::Left,  KeyCode::Right, KeyCode::Up,
                                      KeyCode::Down, KeyCode::Enter, KeyCode::Space};

} // namespace

// Stays on the cell at the top, left and right edges and returns -1 below the bottom row, which
// MoveOnBoard takes as a step to the tray. On a board 4 wide and 3 high, Right leads from 5 to 6
// but stays on 7, and Down from 9 gives -1. A cell outside the board gives -1 as well.
int KeyboardPlay::StepCell(int cell, KeyCode key, int width, int height) {
    if (width <= 0 || height <= 0 || cell < 0 || cell >= width * height) return -1;
    const int column = cell % width;
    const int row = cell / width; // row 0 at the top
    switch (key) {
    case KeyCode::Left:
        return column > 0 ? cell - 1 : cell;
    case KeyCode::Right:
        return column < width - 1 ? cell + 1 : cell;
    case KeyCode::Up:
        return row > 0 ? cell - width : cell;
    case KeyCode::Down:
        return row < height - 1 ? cell + width : -1;
    default:
        return cell;
    }
}

std::vector<Piece*> KeyboardPlay::TrayPieces() const {
    std::vector<Piece*> pieces;
    if (!Deck) return pieces;
    // A piece counts only while it is also parented to its slot; one the slot still refers to but
    // that hangs elsewhere is left out, and the indices close up over the gap.
    for (const Engine::Ref<DeckHolder>& slot : Deck->Holders)
        if (slot && slot->Piece && slot->Piece->transform()->parent() == slot->transform())
            pieces.push_back(slot->Piece.Get());
    return pieces;
}

void KeyboardPlay::Awake() {
    // A ring assigned beforehand is kept; otherwise one is built under this object and starts
    // hidden.
    if (Ring) return;
    Engine::GameObject* ring = Engine::GameObject::Create("Keyboard Highlight");
    ring->transform()->SetParent(transform(), false);
    auto* sprite = ring->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite(BoardGenerator::LoadSprite(RingSprite, true));
    Ring = sprite;
    ring->SetActive(false);
}

bool KeyboardPlay::Ready() {
    if (!Selecter) Selecter = Engine::FindObjectOfType<Selector>();
    if (!Deck) Deck = Engine::FindObjectOfType<Gameplay::Deck>();
    // Only the selector is required: a missing deck just counts as an empty tray. The methods run
    // from Update use Selecter without testing it, relying on this check.
    if (!Selecter || !Selecter->AcceptsInput()) return false;
    if (ScreenAllows && !ScreenAllows()) return false;
    // A finger or the mouse has the piece.
    return !Selecter->Dragging();
}

void KeyboardPlay::Update() {
    if (!Ready()) {
        // The stop and the indices are kept, so the ring comes back at the same stop once input is
        // allowed again.
        if (Ring) Ring->gameObject()->SetActive(false);
        return;
    }
    // A press of the pointer hides the ring, and the next key brings it back. Controls is exempt,
    // because Tab must still find that stop in order to clear the focus.
    if (Engine::Pointer::WentDown() && _Stop != Stop::Controls) _Stop = Stop::None;
    // A key is used up only if Act took it. At the controls Act refuses everything but Tab, which
    // leaves the arrows, Enter and Space to them.
    for (KeyCode key : Keys)
        if (Engine::Input::GetKeyDown(key) && Act(key)) Engine::Input::UseKey(key);
    // Carrying and drawing come after the keys, so a step shows in the same frame.
    CarryLifted();
    ShowRing();
}

bool KeyboardPlay::Act(KeyCode key) {
    if (key == KeyCode::Tab) {
        Tab();
        return true;
    }
    if (_Stop == Stop::Controls) return false;
    if (_Stop == Stop::None) {
        // The first key only shows where the keyboard is.
        GoTo(Stop::Tray);
        return true;
    }
    switch (key) {
    case KeyCode::Left:
    case KeyCode::Right:
        if (_Stop == Stop::Tray)
            MoveOnTray(key == KeyCode::Left ? -1 : 1);
        else
            MoveOnBoard(key);
        break;
    case KeyCode::Up:
        if (_Stop == Stop::Tray) {
            // Enters the board from below, in the column last used: on a board 4 wide and 3 high,
            // a remembered cell 6 becomes 2 * 4 + 6 % 4 = 10.
            GoTo(Stop::Board);
            if (Board* board = Engine::FindObjectOfType<Board>())
                _BoardCell = (board->Height - 1) * board->Width + _BoardCell % std::max(board->Width, 1);
        } else {
            MoveOnBoard(key);
        }
        break;
    case KeyCode::Down:
        // From the tray Down moves nothing, yet the key still counts as handled.
        if (_Stop == Stop::Board) MoveOnBoard(key);
        break;
    default:
        // Enter and Space are what remains of the polled keys.
        Press();
        break;
    }
    Follow();
    return true;
}

void KeyboardPlay::Tab() {
    switch (_Stop) {
    case Stop::None:
    case Stop::Controls:
        // Otherwise a control would keep the focus while the arrows already steer the ring.
        if (_Stop == Stop::Controls) Engine::FocusNavigator::ClearFocus();
        GoTo(Stop::Tray);
        break;
    case Stop::Tray:
        GoTo(Stop::Board);
        break;
    case Stop::Board:
        if (Controls) {
            _Stop = Stop::Controls;
            Engine::FocusNavigator::FocusFirstUnder(Controls.Get());
        } else {
            GoTo(Stop::Tray);
        }
        break;
    }
    Follow();
}

void KeyboardPlay::GoTo(Stop stop) {
    const std::vector<Piece*> tray = TrayPieces();
    // An empty tray has nothing to highlight, unless a lifted piece may go back into it.
    if (stop == Stop::Tray && tray.empty() && !Selecter->Lifted()) stop = Stop::Board;
    _Stop = stop;
    if (stop == Stop::Tray) {
        // The tutorial's piece is the one to take.
        const Engine::GameObject* shown = Selecter->TutorialPiece.Get();
        for (std::size_t i = 0; shown != nullptr && i < tray.size(); ++i)
            if (tray[i]->gameObject() == shown) _TrayIndex = static_cast<int>(i);
        // The inner max keeps the upper bound at 0 for an empty tray; std::clamp is undefined when
        // the upper bound is below the lower one.
        _TrayIndex = std::clamp(_TrayIndex, 0, std::max(static_cast<int>(tray.size()) - 1, 0));
    }
    if (stop == Stop::Board) {
        const Board* board = Engine::FindObjectOfType<Board>();
        const int cells = board != nullptr ? board->Width * board->Height : 0;
        _BoardCell = std::clamp(_BoardCell, 0, std::max(cells - 1, 0));
    }
}

void KeyboardPlay::MoveOnTray(int step) {
    const int count = static_cast<int>(TrayPieces().size());
    // Stops at either end instead of wrapping: with 3 pieces, a step right from index 2 stays at
    // 2.
    _TrayIndex = std::clamp(_TrayIndex + step, 0, std::max(count - 1, 0));
}

void KeyboardPlay::MoveOnBoard(KeyCode key) {
    const Board* board = Engine::FindObjectOfType<Board>();
    if (board == nullptr) return;
    const int next = StepCell(_BoardCell, key, board->Width, board->Height);
    if (next < 0)
        GoTo(Stop::Tray);
    else
        _BoardCell = next;
}

void KeyboardPlay::Press() {
    Engine::Vector3 at;
    float size = 0.0f;
    if (!Target(at, size)) return;
    // With a piece in hand the key drops, otherwise it lifts. The drop uses the plain target,
    // without the hover that CarryLifted adds over the tray.
    if (Selecter->Lifted()) {
        Selecter->DropAt(at);
        return;
    }
    if (_Stop == Stop::Tray) {
        const std::vector<Piece*> tray = TrayPieces();
        // The index can lie past the end when Target fell back to the first slot of an empty tray;
        // then there is nothing to lift.
        if (_TrayIndex < static_cast<int>(tray.size()))
            Selecter->Lift(tray[static_cast<std::size_t>(_TrayIndex)]);
        return;
    }
    // Target has just succeeded for this stop, so the board exists and _BoardCell is below the
    // size of Holders.
    const Board* board = Engine::FindObjectOfType<Board>();
    const BoardHolder* cell = board->Holders[static_cast<std::size_t>(_BoardCell)].Get();
    if (cell != nullptr && cell->Piece) Selecter->Lift(cell->Piece.Get());
}

// Gives the world position and width of the slot or cell the ring stands for. False means there is
// nothing to ring, aim at or press; at and size are then left untouched.
bool KeyboardPlay::Target(Engine::Vector3& at, float& size) const {
    if (_Stop == Stop::Tray) {
        const std::vector<Piece*> tray = TrayPieces();
        const Engine::Transform* slot = nullptr;
        // The parent is the slot itself, since TrayPieces lists only pieces parented to theirs.
        if (_TrayIndex < static_cast<int>(tray.size()))
            slot = tray[static_cast<std::size_t>(_TrayIndex)]->transform()->parent();
        else if (Deck && !Deck->Holders.empty() && Deck->Holders.front())
            slot = Deck->Holders.front()->transform(); // back into an empty tray
        if (slot == nullptr) return false;
        at = slot->position();
        size = slot->lossyScale().x;
        return true;
    }
    if (_Stop == Stop::Board) {
        const Board* board = Engine::FindObjectOfType<Board>();
        if (board == nullptr || _BoardCell >= static_cast<int>(board->Holders.size())) return false;
        const BoardHolder* cell = board->Holders[static_cast<std::size_t>(_BoardCell)].Get();
        if (cell == nullptr) return false;
        at = cell->transform()->position();
        size = cell->transform()->lossyScale().x;
        return true;
    }
    return false;
}

// The tray index counts pieces and skips empty slots, so the deck is given the ID of the piece's
// slot instead.
void KeyboardPlay::Follow() {
    if (_Stop == Stop::Tray && Deck) {
        const std::vector<Piece*> tray = TrayPieces();
        if (_TrayIndex < static_cast<int>(tray.size()))
            if (const auto* slot = tray[static_cast<std::size_t>(_TrayIndex)]->HolderAs<DeckHolder>())
                Deck->KeepInView(slot->DeckHolderID);
    }
}

void KeyboardPlay::CarryLifted() {
    Engine::Vector3 at;
    float size = 0.0f;
    if (!Selecter->Lifted() || !Target(at, size)) {
        // Forgotten, so that the next lifted piece is carried to the ring even if the target has
        // not moved since.
        _CarriedTo.reset();
        return;
    }
    // Over the tray it floats at the slots' top edge, so the ringed piece stays in sight.
    if (_Stop == Stop::Tray) at.y += TrayHover * size;
    // Re-aimed only when the ring's target moved (a tray piece still sliding into its slot).
    if (_CarriedTo && Engine::Vector3::Distance(*_CarriedTo, at) < 1e-4f) return;
    _CarriedTo = at;
    Selecter->Carry(at, size);
}

void KeyboardPlay::ShowRing() {
    if (!Ring) return;
    Engine::Vector3 at;
    float size = 0.0f;
    const bool shown = Target(at, size);
    Ring->gameObject()->SetActive(shown);
    if (!shown) return;
    Engine::Transform* ring = Ring->transform();
    ring->SetPosition({at.x, at.y, at.z});
    // On the board the ring matches the cell; in the tray a slot 0.5 wide gets a ring of 0.6.
    const float scale = _Stop == Stop::Tray ? TrayRingScale * size : size;
    ring->SetLocalScale({scale, scale, 1.0f});
    Ring->SetSortingOrder(Selecter->LastSortingOrder + RingOrderAbovePicks);
}

} // namespace Varnet::Gameplay
