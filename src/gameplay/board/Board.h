#pragma once

#include "gameplay/board/NeighbourType.h"
#include "gameplay/level/Level.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector3.h"
#include "platform/render/SpriteRenderer.h"
#include "save/LevelState.h"
#include "utils/Executer.h"

#include <optional>
#include <string>
#include <vector>

namespace Varnet::Gameplay {

class BoardHolder;
class Deck;
class Piece;
class Selector;

// The live puzzle: the grid of cells (holders) and the pieces, both indexed by cell index
// (row * Width + column, row 0 at the top). Board generation fills Holders, Pieces, Height and
// Width; level construction initialises holders and pieces and then calls Initialize, which
// deals the unfixed pieces to the tray or restores a saved board. During play the board answers
// neighbourhood questions, locks correctly placed pieces connected to a fixed one, counts the
// pieces at home and finishes the level.
//
// Lifetime: from its level's construction until the next level is built or the player returns to
// the menu; its timed sequences and delayed calls end with its object.
class Board : public Engine::Component {
public:
    int LevelID = 0;
    std::vector<Engine::Ref<Deck>> Decks;
    std::vector<Engine::Ref<BoardHolder>> Holders;
    std::vector<Engine::Ref<Piece>> Pieces;
    int Height = 0;
    int Width = 0;
    Engine::Ref<Gameplay::Selector> Selector; // looked up on first need

    // The board's own delayed calls, made on first need.
    Utils::Executer& DelayedCallsManager();

    static inline Engine::Event<int> LevelStart;       // level ID: the newest level of the mode
    static inline Engine::Event<int> LevelReplay;      // level ID: any other level
    static inline Engine::Event<int> LevelResume;      // level ID; declared for its listeners, not raised
    static inline Engine::Event<int> UnfixedPiecesSet; // level ID, once the unfixed count is set
    static inline Engine::Event<bool> CanPlay;
    static inline Engine::Event<> ShowHintButton;
    static inline Engine::Event<int, int> PiecesFit; // pieces fit, pieces total

    // Starts the level on this board; called once by level construction.
    void Initialize(const Level& level);
    // A sprite-only copy of the pieces container for the whole-picture hint.
    void InitializeHint();
    Engine::Routine HandOverThePiecesToDeck(bool animate);
    Engine::Routine MovePiece(Engine::Ref<Piece> piece, Engine::Vector3 reference,
                              Engine::Ref<Engine::SpriteRenderer> renderer);
    Engine::Routine ResumeBoardAndDeck(Save::LevelState levelState);
    Save::LevelState GetLevelState();

    // The cell next to gridID in any of the eight directions, or none off the board.
    BoardHolder* GetAdjacentHolder(int gridID, NeighbourType neighbour) const;
    // The piece whose home is next to home cell gridID (sides only; no stop at the left and
    // right borders, see the tab rule), or none.
    Piece* GetAdjacentPiece(int gridID, NeighbourType neighbour) const;
    // The free neighbour (diagonals included) of an occupied cell closest to sourcePosition in
    // x and y; ties go to the earlier direction. None when the cell is empty or has no free
    // neighbour.
    BoardHolder* FindNearestHolder(BoardHolder* boardHolder, Engine::Vector3 sourcePosition) const;

    void SnapPieces();
    void Snap(BoardHolder* holder);
    // Schedules CheckLevelComplete 0.25 s later.
    void IsLevelComplete();
    void CheckLevelComplete();
    int GetPiecesFit() const;
    Piece* GetUnfitPieceOnBoard() const;
    void ClearsAllReserves();
    Engine::Routine BroadcastCanPlayFlag(bool canPlay, float delay);
    void DestroyMe();
    void Log(const std::string& message) const;

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "Board"; }

private:
    Gameplay::Selector* GetSelector();

    std::optional<Utils::Executer> _DelayedCallsManager;
    bool _LevelCompleted = false;
    Engine::Subscription _DroppedSubscription;
    Engine::Subscription _SnapSubscription;
    Engine::Subscription _MenuSubscription;
};

} // namespace Varnet::Gameplay
