#pragma once

#include "gameplay/modes/StarCriteria.h"
#include "gameplay/modes/Timer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneStatic.h"
#include "platform/core/Subscription.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "utils/Executer.h"
#include "utils/InvokeId.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Slider;
class Transform;
} // namespace Engine

namespace Varnet::Gameplay {

class PreviewHint;

// The countdown of Time mode. The clock holds seconds in proportion to the pieces dealt; it starts
// at the player's first pick (the selector sets Timer), pauses while the hint preview shows, while
// the screen manager holds it (ScreenEvents::StopTimer) and while a rewarded extra time is on its
// way, and ends the level with GameOver one second after reaching zero. The share of time left
// gives 0-3 stars, shown by dimming three markers along the bar; a dimmed marker stays dim until
// the clock climbs back into the three-star band.
//
// A level completed, left or rebuilt in the second after zero cancels the pending GameOver: a level
// the player finished is never reported lost. A rewarded video closed without paying lets the
// clock run on instead of waiting for a reward that will not come.
//
// The clock is kept here; the bar's slider only shows it, so a missing bar object costs the
// display (one log line) and nothing else.
class ChallengeModeTimerBar : public Engine::Component {
public:
    static inline Engine::SceneStatic<int> UnfixedPieces = 0; // pieces dealt to the tray, set by the board
    static inline Engine::SceneStatic<int> StarsGained = 0;   // 0-3, read at level completion
    static inline Engine::Event<> GameOver;
    static inline Engine::SceneStatic<Gameplay::Timer> Timer = Gameplay::Timer::StopTimer;

    static constexpr float GameOverDelay = 1.0f;
    // A dimmed marker: black at this alpha over its image.
    static constexpr Engine::Color DimColor{0.0f, 0.0f, 0.0f, 0.6f};

    bool WaitForExtraTime = false;
    float TotalTime = 0.0f; // 0: not set yet
    float TimeSpent = 0.0f; // time left as a percentage of TotalTime
    float ChallengeTimerValue = 4.0f;
    int ExtraTime = 60;
    StarCriteria TimerStarPositions;
    Engine::Ref<Engine::GameObject> TimerBar; // carries the slider; its rect's width places the markers
    // Star1 carries its image itself, Star2 and Star3 on their children.
    Engine::Ref<Engine::Transform> Star1, Star2, Star3;
    Engine::Ref<Gameplay::PreviewHint> PreviewHint; // looked up when enabled and at each deal
    Engine::Ref<Engine::Slider> Slider;

    Utils::Executer& DelayedCallsManager();

    // Seconds left on the clock.
    float TimeLeft() const { return _TimeLeft; }
    // The clock moves this frame (it runs and nothing holds it).
    bool IsCounting() const;

    void Initialize();
    void SetStarPositions();
    // The board has dealt: a full clock of ChallengeTimerValue x UnfixedPieces, every star bright.
    void TimerSetTime();
    void TimerStop();
    void TimerReset();
    void PauseTimer();
    // The extras icon arrived: ExtraTime more seconds, never above the full clock.
    void RewardGainedTime();
    // The player continues after the time ran out: ExtraTime seconds, running at once.
    void LevelRetried();
    void TimerOver();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string TypeName() const override { return "ChallengeModeTimerBar"; }

private:
    void FindSlider(bool report);
    void FindStarImages();
    void SetStars();
    void ResetStarColors();
    void ShowTime();
    void CancelTimerOver();

    std::optional<Utils::Executer> _DelayedCallsManager;
    std::optional<Utils::InvokeId> _TimerOver;
    std::optional<Engine::Vector3> _StarsStartingPosition; // Star1's designed local position
    float _TimeLeft = 0.0f;
    int _LevelID = 0; // for the log line of a lost level
    bool _ReportedMissingBar = false;
    // Found once: the clock runs every frame of a level.
    std::vector<Engine::Ref<Engine::Image>> _Star1Images, _Star2Images, _Star3Images;
    Engine::Subscription _UnfixedPiecesSet;
    Engine::Subscription _LevelReset;
    Engine::Subscription _LevelRetryTime;
    Engine::Subscription _LevelComplete;
    Engine::Subscription _HideChallengeTimer;
    Engine::Subscription _WaitForExtraTime;
    Engine::Subscription _RewardGainedTime;
    Engine::Subscription _RewardedClosedUnpaid;
};

} // namespace Varnet::Gameplay
