#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector3.h"
#include "platform/render/SpriteRenderer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Varnet::Gameplay {

class Board;
class Deck;
class Piece;
class Selector;

// Plays the board from a keyboard (desktop and browser). A ring highlights one tray piece or one
// board cell: the arrows move it, Enter or Space lifts the piece under it or drops the lifted
// piece there, Tab goes on from the tray to the board, to the screen's controls (where the menus'
// keyboard focus takes over) and back to the tray. Up from the tray reaches the board's bottom
// row and Down from there the tray. Every lift and drop goes through the selector, so the drop
// rules, the tutorial's lock and the hint preview's block are those of a drag.
//
// It acts only while `ScreenAllows` says so (the gameplay screen shown, no popup over it) and the
// selector takes input; each key it acts on is marked used, so the menus' focus leaves it alone.
// The ring shows from the first key pressed and hides when the pointer is pressed.
//
// Lifetime: the whole game scene; the board and the tray pieces are found again every frame.
class KeyboardPlay : public Engine::Component {
public:
    enum class Stop { None, Tray, Board, Controls };

    Engine::Ref<Gameplay::Selector> Selecter; // looked up when not set
    Engine::Ref<Gameplay::Deck> Deck;         // looked up when not set
    Engine::Ref<Engine::GameObject> Controls; // the gameplay screen's root: the controls stop
    std::function<bool()> ScreenAllows;       // none: always
    Engine::Ref<Engine::SpriteRenderer> Ring; // made when awake

    Stop Current() const { return _Stop; }
    int TrayIndex() const { return _TrayIndex; }
    int BoardCell() const { return _BoardCell; }

    // The cell an arrow leads to from `cell` on a width x height board, or -1 when it leaves
    // the board (Down from the bottom row reaches the tray).
    static int StepCell(int cell, Engine::KeyCode key, int width, int height);
    // The tray pieces, left to right.
    std::vector<Piece*> TrayPieces() const;

    void Awake() override;
    void Update() override;
    std::string TypeName() const override { return "KeyboardPlay"; }

private:
    bool Ready();
    // One key this frame, acted on; false when it is not one of ours here.
    bool Act(Engine::KeyCode key);
    void Tab();
    void MoveOnTray(int step);
    void MoveOnBoard(Engine::KeyCode key);
    void Press();
    void GoTo(Stop stop);
    // Where the ring sits and how large it is, for the stop and index now; false when nothing
    // there (an empty tray, no board).
    bool Target(Engine::Vector3& at, float& size) const;
    // The tray's strip follows the highlight.
    void Follow();
    // The lifted piece rides with the highlight.
    void CarryLifted();
    void ShowRing();

    Stop _Stop = Stop::None;
    int _TrayIndex = 0;
    int _BoardCell = 0;
    std::optional<Engine::Vector3> _CarriedTo;
};

} // namespace Varnet::Gameplay
