#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/tweens/Tween.h"
#include "utils/Executer.h"

#include <optional>
#include <string>

namespace Engine {
class GameObject;
class Text;
class Transform;
} // namespace Engine

namespace Varnet::Gameplay {

class Board;

// The "Level N" caption above the board. By mode it also lays out what sits between the caption
// and the board: nothing in Relax, the countdown bar in Time, the moves bar and its counter in
// Moves. Positions are worked out in screen pixels from the board's top row, so the layout
// follows the board whatever its size; the caption and the bars must be widgets on a canvas.
class LevelNumber : public Engine::Component {
public:
    Engine::Ref<Engine::Text> Message; // this object's own text
    Engine::Ref<Gameplay::Board> Board;
    Engine::Vector2 TopOfBoardPosition; // screen pixels, just above the board's top row
    Engine::Ref<Engine::GameObject> ChallengeModeTimer;
    Engine::Ref<Engine::GameObject> MovesModeStarsBar;
    Engine::Ref<Engine::GameObject> MovesModeText;
    // Caption sizes in canvas units: alone above the board, and above a mode bar. The scene sets
    // them for its canvas's reference size.
    float RelaxFontSize = 30.0f;
    float BarModesFontSize = 25.0f;

    Utils::Executer& DelayedCallsManager();

    // Shows msg laid out for the current mode, or (show false) fades the caption out, empties it
    // and hides the countdown bar.
    void SetMessage(const std::string& msg, bool show);
    // Hides the countdown bar 0.05 s later.
    void HideChallengeTimer();
    void ShowTimer();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    std::string TypeName() const override { return "LevelNumber"; }

private:
    void FindBoard();
    void UpdateTopOfBoard();
    void Fade(float alpha);

    std::optional<Utils::Executer> _DelayedCallsManager;
    Engine::Tween _Fade;
    Engine::Subscription _CanPlay;
    Engine::Subscription _LevelStart;
    Engine::Subscription _LevelReplay;
    Engine::Subscription _LevelFail;
    Engine::Subscription _LevelRetryTime;
    Engine::Subscription _LevelComplete;
    Engine::Subscription _Occupied;
    Engine::Subscription _HideChallengeTimer;
    Engine::Subscription _TopInsetChanged;
    bool _Relayout = false;
};

} // namespace Varnet::Gameplay
