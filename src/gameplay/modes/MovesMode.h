#pragma once

#include "gameplay/modes/MovesGame.h"
#include "gameplay/modes/StarCriteria.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneStatic.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector3.h"
#include "utils/Executer.h"

#include <optional>
#include <string>

namespace Engine {
class GameObject;
class Slider;
class Transform;
} // namespace Engine

namespace Varnet::Gameplay {

// The move budget of Moves mode: moves in proportion to the pieces dealt, one spent by every
// counted drop, the stars earned by the share still left (shown live by three markers along a
// bar), extra moves from a reward, a fresh allowance when the player continues after running
// out, and GameOver half a second after the budget is spent unless the level completed in that
// time. The counting runs in every mode; only Moves mode watches the budget.
//
// The bar, its markers and the text are scene objects handed in before the component wakes; any
// of them may be missing, in which case the budget still works and only its display is skipped.
class MovesMode : public Engine::Component {
public:
    static inline Engine::SceneStatic<int> UnfixedPieces = 0; // pieces dealt to the tray, set by the board
    static inline Engine::SceneStatic<int> StarsGained = 0;   // 0-3, read at level completion
    static inline Engine::Event<int> GameOver;                // level ID

    // The heading says this, then the moves left.
    static constexpr const char* Heading = "Moves left : ";
    // A level completed by its last move is reported 0.25 s after the drop; this waits longer.
    static constexpr float GameOverDelay = 0.5f;

    Gameplay::MovesGame MovesGame = Gameplay::MovesGame::Stop;
    Engine::Ref<Engine::GameObject> MovesModeText;        // carries the heading's text
    Engine::Ref<Engine::GameObject> SliderGO;             // the bar; its rect's width places the markers
    Engine::Ref<Engine::Slider> Slider;                   // taken from SliderGO when the component wakes
    Engine::Ref<Engine::Transform> Star1, Star2, Star3;   // markers, each with an image of its own
    std::optional<Engine::Vector3> StarsStartingPosition; // Star1's designed local position
    StarCriteria MovesModeStarsCriteria;
    int MovesTotal = 0;
    int MovesRemaining = 0;
    int LevelID = 0;
    float MovesMultiplier = 2.5f;
    int ExtraMoves = 20;
    bool IsLevelComplete = false;

    Utils::Executer& DelayedCallsManager();

    // Stops watching and reads the thresholds, the multiplier and the extra moves afresh.
    void Initialize();
    // The board has dealt: a new budget of MovesMultiplier x UnfixedPieces, every star bright.
    void LevelStart(int levelID);
    // One counted move; nothing once the budget is spent.
    void CountMoves();
    // The extras icon arrived: ExtraMoves more, never above the budget.
    void RewardGainedMoves();
    // The player continues after running out: ExtraMoves to spend, the bar rescaled if needed.
    void LevelRetryMoves();
    void LevelComplete();
    // GameOver(LevelID) unless the level completed meanwhile.
    void CheckIfLevelComplete();
    // Moves left as a percentage of the budget.
    float MovesLeftPercent() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string TypeName() const override { return "MovesMode"; }

private:
    // Takes SliderGO's slider; `report` logs, once, that there is none to show the budget on.
    void FindSlider(bool report);
    void SetStarPositions();
    void SetHeading();
    void SetStarColors();
    void SetAllStarsWhite();
    void ShowBudget(); // slider range and value, heading

    std::optional<Utils::Executer> _DelayedCallsManager;
    bool _ReportedMissingBar = false;
    Engine::Subscription _CountMoves;
    Engine::Subscription _RewardGainedMoves;
    Engine::Subscription _UnfixedPiecesSet;
    Engine::Subscription _LevelComplete;
    Engine::Subscription _LevelRetryMoves;
};

} // namespace Varnet::Gameplay
