#pragma once

#include "gameplay/level/TutorialEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/Instruction.h"
#include "tutorial/TutorialState.h"

#include <string>
#include <vector>

namespace Varnet::Gameplay {
class Board;
class BoardHolder;
class Deck;
class LevelManager;
class Piece;
class PreviewHint;
} // namespace Varnet::Gameplay

namespace Varnet::Tutorial {

// Runs the three demonstrations of the tutorial, all in Relax mode only: on level 1 the hand
// carries one tray piece after another to its cell until the tray is empty; on the first two
// levels after it, a piece dropped on a wrong cell is shown to its own cell; and a full board
// with the wrong picture is taken apart one piece at a time (back to the tray, then the right
// piece into the freed cell). While a demonstration runs only the shown piece can be picked.
//
// The two corrections are shown a limited number of times per install: the counts live in the
// preference keys "Tutorial_Incorrect_Placement" and "Tutorial_Incorrect_Board" and limits come
// from the settings. A demonstration never holds a board hostage: a resumed level 1 carries on
// with whatever is still in the tray, and when nothing shown can be placed every piece is free.
//
// Lifetime: the game scene. One hand sequence and one cell pulse run at a time, as coroutines of
// this component; starting another stops the running one.
class Controller : public Engine::Component {
public:
    // The only piece that may be picked; none frees all. Declared with the puzzle, which hears it.
    static inline Engine::Event<Engine::GameObject*>& PieceLocked = Gameplay::TutorialEvents::PieceLocked;
    static constexpr const char* HandTrailPath = "Prefabs/Game/Hand Trail";

    Varnet::Tutorial::TutorialState TutorialState = Varnet::Tutorial::TutorialState::NotSet;
    Varnet::Tutorial::IncorrectBoardState IncorrectBoardState =
        Varnet::Tutorial::IncorrectBoardState::NotStarted;

    Engine::Ref<Tutorial::Instruction> Instruction;
    // Index 0 first level, 1 put it in its place (also the second pass of the wrong picture),
    // 2 wrong picture. Loaded from the authored texts when the scene leaves it empty.
    std::vector<std::string> Messages;
    Engine::Ref<Gameplay::LevelManager> LevelManager;
    Engine::Ref<Gameplay::Board> Board;
    Engine::Ref<Gameplay::Deck> Deck;
    Engine::Ref<Gameplay::Piece> CurrentPiece;
    Engine::Ref<Gameplay::Piece> NextPiece;

    Engine::Ref<Engine::GameObject> HandTrailGO;
    Engine::Ref<Engine::RectTransform> HandRT;
    Engine::Ref<Engine::GameObject> Tap;
    Engine::Ref<Engine::RectTransform> RefHandTrailRT;
    // Faded out, with the trail hidden, while the solved-picture preview covers the board.
    Engine::Ref<Engine::CanvasGroup> Group;
    Engine::Ref<Gameplay::PreviewHint> PreviewHint;

    void StartTutorial(bool canPlay);
    void StopTutorial();
    void PieceSelected(Gameplay::Piece* piece);
    void PieceDropped();

    // The stored count of a correction script; a value that is not a whole number reads as 0.
    static int StoredCount(const char* key);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    std::string TypeName() const override { return "Controller"; }

private:
    enum class Towards { Deck, Cell };

    void GetDependencies();
    void ShowMessage(std::size_t index);
    void Lock(Gameplay::Piece* piece);
    // The tray piece to show next on level 1: the one nearest the centre line when its cell is
    // free, else the first in the tray whose cell is free; none when no tray piece can go home.
    Gameplay::Piece* NextDemonstrationPiece() const;
    // Locks the piece and starts the hand to its cell, or steps aside when there is none.
    void DemonstrateOrFinish(Gameplay::Piece* piece);
    void StartHand(Towards towards);
    void StartPulse();
    void StopRunning();
    void HideHand();
    void FadeCell(const Gameplay::Piece* piece, float duration);
    Gameplay::BoardHolder* CellOf(int index) const;
    Gameplay::BoardHolder* CorrectCell(const Gameplay::Piece* piece) const;
    bool BoardIsFull() const;
    Engine::Vector2 ScreenPointOf(Engine::Vector3 world) const;
    void PlaceHand(Engine::Vector2 screen);
    Engine::Vector2 HandScreenPoint() const;
    Engine::Routine Hand(Towards towards);
    Engine::Routine Pulse(int cell);

    Engine::Coroutine _Running;
    Engine::Tween _HandMove;
    Engine::Subscription _PieceSelected, _PieceDropped, _CanPlay, _LevelComplete, _LevelBack, _LevelReset;
};

} // namespace Varnet::Tutorial
