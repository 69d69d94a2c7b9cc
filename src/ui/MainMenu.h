#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

namespace Varnet::Save {
class Game;
class PlayerData;
} // namespace Varnet::Save

namespace Varnet::UserInterface {

class ChestManager;
class DailyMissionTimer;
class LevelSelection;
class UIManager;

// The main menu: the three mode buttons with their locks and badges, the total stars and the
// daily-mission card. Everything it shows is read from the record each time the menu opens; the
// countdown is rewritten every frame while it shows. Any reference may be empty in a test scene.
class MainMenu : public Engine::Component {
public:
    // Looked up when enabled, each only if not set.
    Engine::Ref<Save::Game> Game;
    Engine::Ref<UserInterface::ChestManager> ChestManager;
    Engine::Ref<UserInterface::UIManager> UIManager;
    Engine::Ref<UserInterface::LevelSelection> LevelSelection;
    Engine::Ref<UserInterface::DailyMissionTimer> DailyMissionTimer;

    Engine::Ref<Engine::Button> ButtonRelax, ButtonTime, ButtonMoves;
    Engine::Ref<Engine::Text> TimeModeButtonText, MovesModeButtonText;
    // The lock notes; each has a child "Text" that says what opens the mode.
    Engine::Ref<Engine::GameObject> TimeModeLockText, MovesModeLockText;
    // "New" badges on a mode just opened and not played yet.
    Engine::Ref<Engine::GameObject> PlayedTimeModeBubble, PlayedMovesModeBubble;
    Engine::Ref<Engine::Text> TotalStarsCollected;
    // The mission card: its progress bar, the claim control over it, and its three lines.
    Engine::Ref<Engine::Slider> SliderGO;
    Engine::Ref<Engine::Button> SliderTapToClaim;
    Engine::Ref<Engine::Text> DailyMissionName, DailyMissionProgressText, MissionTimerText;

    int Mission1Criteria = 6;
    int Mission2Criteria = 15;
    int Mission3Criteria = 10;
    int Mission4Criteria = 5;
    int Mission5Criteria = 5;
    int Mission6Criteria = 2;
    int Mission7Criteria = 2;
    int Mission8Criteria = 2;
    // The countdown as last shown.
    int Hours = 0, Minutes = 0, Seconds = 0;

    void OnClickRelaxModeButton();
    void OnClickTimeModeButton();
    void OnClickMovesModeButton();
    // Grants the completed mission's reward, shows the mission chest and starts the next mission.
    void ClaimReward();

    // Run each time the menu opens, in this order.
    void CheckIfModeLocked();
    void CheckTimeModeBubble();
    void CheckMovesModeBubble();
    void CheckMission();
    void UpdateMissionTexts();
    void CalculateTotalStars();

    // The current mission's day ran out: completed if it reached its target, else lost and the
    // next one starts.
    void TimeEnded();
    // A fresh 24 h for the current mission from now.
    void ActivateMission();
    void MissionComplete(int missionID);
    // Back to the first mission of the cycle with a fresh day.
    void ResetMissions();

    // The target of mission id (1..8); 0 for anything else.
    int Criteria(int missionID) const;

    void OnEnable() override;
    void Update() override;
    std::string TypeName() const override { return "MainMenu"; }

private:
    Save::PlayerData* Data();
    void SaveRecord();
    void SetTimerEnded(bool ended);
    bool TimerEnded() const;
    void StartLevel(int unlockedLevels);
    void ShowLock(Engine::Button* button, Engine::Text* label, Engine::GameObject* note, bool unlocked,
                  const std::string& text);
};

} // namespace Varnet::UserInterface
