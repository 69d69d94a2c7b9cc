#pragma once

#include "effects/RewardData.h"
#include "gameplay/board/Board.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Text.h"
#include "utils/Executer.h"

#include <optional>
#include <string>

namespace Varnet::Effects {

// What a completed level gets: confetti over the board and a praise text typed out letter by
// letter, over the board in Relax and on the level-complete popup in Time and Moves, chosen by the
// stars earned. The popup's text waits until the popup is up, so the typing is seen. The settings'
// ConfettiEnable and RewardTextEnable switch each off; with reduced motion there is no confetti and the text
// fades in instead of typing and punching, over the same time, so nothing after it moves.
//
// The confetti pool is built once on the first frame and reused: a burst holds one copy for
// BurstHold seconds, and a burst that finds no free copy is skipped.
class RewardController : public Engine::Component {
public:
    static constexpr float ConfettiDelay = 0.5f; // after the last piece lands
    static constexpr int Bursts = 4;
    static constexpr float BurstSpread = 0.5f; // each burst's own delay, up to this
    static constexpr float BurstHold = 2.0f;
    static constexpr float BurstDepth = 10.0f;          // in front of the board for the camera
    static constexpr float TextHold = 1.5f;             // the Relax text stays after typing
    static constexpr float CharactersPerSecond = 20.0f; // at AnimationDuration 1
    static constexpr float Punch = 0.05f;
    static constexpr float FadeTime = 0.25f; // reduced motion's fade

    Effects::RewardData RewardData;                // the authored asset when left without a template
    Engine::Ref<Engine::Text> ChallengeModeReward; // on the level-complete popup (Time, Moves)
    Engine::Ref<Engine::Text> RelaxModeReward;     // over the board (Relax)
    float AnimationDuration = 2.0f;

    // The scene's board, looked up again when the held one has gone.
    Gameplay::Board* Board();
    // Half the board's size in cells (integer halves); 0 without a board.
    float Height();
    float Width();

    void HandleLevelComplete(int levelID);
    // Seconds `text` takes to type: AnimationDuration x visible characters / 20.
    float TypingTime(const std::string& text) const;
    // The praise chosen by the last completion ("" before one).
    const std::string& LastText() const { return _LastText; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    std::string TypeName() const override { return "RewardController"; }

private:
    Utils::Executer& DelayedCallsManager();
    Engine::Routine PlayConfetti();
    Engine::Routine Burst(float rotation);
    Engine::Routine ShowPraise();
    void ShowText(const std::string& text);
    // Types (or, with reduced motion, fades) `text` into `target` and punches it at the end.
    void Animate(Engine::Text* target, const std::string& text);
    void HideRelaxTextAfter(float seconds);
    static void Log(const std::string& message);

    Engine::Ref<Gameplay::Board> _Board;
    std::optional<Utils::Executer> _DelayedCallsManager;
    Engine::Subscription _LevelComplete;
    Engine::Coroutine _Praise;
    std::string _LastText;
};

} // namespace Varnet::Effects
