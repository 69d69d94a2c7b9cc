/*
 * Drives the main menu from the save record: which modes are open, the star total and the daily
 * mission. OnEnable finds its collaborators, then checks the record before drawing it. A mission
 * that reaches its target goes to MissionComplete, which parks it with MissionID 0 until
 * ClaimReward pays out and starts the next. If the day runs out first, Update sees the timer's
 * flag and TimeEnded moves the cycle on. Both routes write the record back through SaveRecord.
 */
#include "ui/MainMenu.h"

#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ModeProgress.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "ui/ChestManager.h"
#include "ui/DailyMissionTimer.h"
#include "ui/LevelSelection.h"
#include "ui/MissionClock.h"
#include "ui/MissionCycle.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace Varnet::UserInterface {

namespace {

constexpr Engine::Color LockedLabel{0.85f, 0.85f, 0.85f, 1.0f};

// The face sprite kept under the button's "Icons" for the given state.
std::shared_ptr<const Engine::Sprite> StateSprite(Engine::Button* button, const char* state) {
    // The lookup goes button, Icons, state child, Image; a gap at any step gives null, and
    // ShowLock then leaves the button's current face alone.
    Engine::Transform* icons = button->transform()->Find("Icons");
    Engine::Transform* child = icons != nullptr ? icons->Find(state) : nullptr;
    Engine::Image* image = child != nullptr ? child->gameObject()->GetComponent<Engine::Image>() : nullptr;
    return image != nullptr ? image->sprite() : nullptr;
}

void Collapse(Engine::GameObject* object, bool shown) {
    if (object != nullptr)
        object->transform()->SetLocalScale(shown ? Engine::Vector3::One() : Engine::Vector3::Zero());
}

} // namespace

// The pointer reaches into Game's own record, so writes through it are what SaveRecord stores.
// Callers must handle null, which means no record was found.
Save::PlayerData* MainMenu::Data() {
    if (!Game) Game = Utils::Persistent::Game();
    return Game ? &Game->Data : nullptr;
}

void MainMenu::SaveRecord() {
    if (Game) Game->Save();
}

void MainMenu::SetTimerEnded(bool ended) {
    if (DailyMissionTimer) DailyMissionTimer->TimeEnded = ended;
}

// Without a timer in the scene this reads false, so Update does not reach TimeEnded.
bool MainMenu::TimerEnded() const {
    return DailyMissionTimer && DailyMissionTimer->TimeEnded;
}

int MainMenu::Criteria(int missionID) const {
    switch (missionID) {
    case 1:
        return Mission1Criteria;
    case 2:
        return Mission2Criteria;
    case 3:
        return Mission3Criteria;
    case 4:
        return Mission4Criteria;
    case 5:
        return Mission5Criteria;
    case 6:
        return Mission6Criteria;
    case 7:
        return Mission7Criteria;
    case 8:
        return Mission8Criteria;
    default:
        return 0;
    }
}

void MainMenu::OnEnable() {
    if (!Game) Game = Utils::Persistent::Game();
    if (!ChestManager) ChestManager = Engine::FindObjectOfType<UserInterface::ChestManager>(true);
    if (!UIManager) UIManager = Engine::FindObjectOfType<UserInterface::UIManager>(true);
    if (!LevelSelection) LevelSelection = Engine::FindObjectOfType<UserInterface::LevelSelection>(true);
    if (!DailyMissionTimer)
        DailyMissionTimer = Engine::FindObjectOfType<UserInterface::DailyMissionTimer>(true);
    // The timer repairs the record at load; without one in the scene the menu does it.
    if (!DailyMissionTimer && Game)
        for (const std::string& note : MissionCycle::Repair(Game->Data))
            Engine::Debug::LogWarning("MainMenu: " + note);
    // From here the order matters: CheckMission may turn a finished mission into one waiting for
    // its claim, and UpdateMissionTexts must follow it or the card would show the old state.
    CheckIfModeLocked();
    CheckTimeModeBubble();
    CheckMovesModeBubble();
    CheckMission();
    UpdateMissionTexts();
    CalculateTotalStars();
}

void MainMenu::Update() {
    Save::PlayerData* data = Data();
    if (data == nullptr) return;
    // StartTimer is off while a reward waits, which keeps the blank text from MissionComplete in
    // place. MissionTime is only displayed here, not counted down.
    if (data->StartTimer && data->MissionTime > 0.0f) {
        const MissionClock::Display display = MissionClock::Split(data->MissionTime);
        Hours = display.Hours;
        Minutes = display.Minutes;
        Seconds = display.Seconds;
        if (MissionTimerText) MissionTimerText->SetText(MissionClock::Text(display));
    }
    // MissionComplete and ActivateMission both clear this flag; left set, it would bring TimeEnded
    // back on the next frame.
    if (TimerEnded()) TimeEnded();
}

void MainMenu::StartLevel(int unlockedLevels) {
    // Turns a count into a zero-based index: 5 unlocked levels give index 4, and a count of 0 is
    // held at 0. With 20 levels and a count of 21, the cap below brings 20 back to 19.
    int index = std::max(0, unlockedLevels - 1);
    // A mode whose every level is done offers its last one.
    if (UIManager && UIManager->LevelManager && !UIManager->LevelManager->Levels().empty())
        index = std::min(index, static_cast<int>(UIManager->LevelManager->Levels().size()) - 1);
    if (UIManager) UIManager->OnClickLevelButton(index);
}

void MainMenu::OnClickRelaxModeButton() {
    Save::PlayerData* data = Data();
    if (data == nullptr) return;
    // Mode is static and has to be set before StartLevel hands over the index, or the click would
    // go out under the previous mode.
    Gameplay::LevelManager::Mode = Gameplay::Mode::Relax;
    data->LastPlayedMode = Gameplay::ModeProgress::StoredName(Gameplay::Mode::Relax);
    StartLevel(data->LevelsUnlocked);
}

void MainMenu::OnClickTimeModeButton() {
    Save::PlayerData* data = Data();
    if (data == nullptr) return;
    // The unlocked count includes the next level to play, hence the strict comparison: with a
    // criterion of 4, a count of 5 means four levels are cleared and opens the mode, while 4 does
    // not.
    if (static_cast<int>(Utils::Persistent::GameData()->TimeModeLevelLockCriteria) < data->LevelsUnlocked) {
        Gameplay::LevelManager::Mode = Gameplay::Mode::Time;
        data->LastPlayedMode = Gameplay::ModeProgress::StoredName(Gameplay::Mode::Time);
        StartLevel(data->LevelsUnlockedChallenge);
        return;
    }
    if (LevelSelection) LevelSelection->SetTimeModeLockText();
    if (UIManager) UIManager->ModeLockScreen("time");
}

void MainMenu::OnClickMovesModeButton() {
    Save::PlayerData* data = Data();
    if (data == nullptr) return;
    // Moves mode opens on progress in Time mode, not Relax: a criterion of 10 needs 11 unlocked
    // Time levels.
    if (static_cast<int>(Utils::Persistent::GameData()->MovesModeLevelLockCriteria) <
        data->LevelsUnlockedChallenge) {
        Gameplay::LevelManager::Mode = Gameplay::Mode::Moves;
        data->LastPlayedMode = Gameplay::ModeProgress::StoredName(Gameplay::Mode::Moves);
        StartLevel(data->LevelsUnlockedMoves);
        return;
    }
    if (LevelSelection) LevelSelection->SetMovesModeLockText();
    if (UIManager) UIManager->ModeLockScreen("moves");
}

// A null widget is skipped. The note's text is rewritten only while the mode is locked, since an
// open mode's note is collapsed.
void MainMenu::ShowLock(Engine::Button* button, Engine::Text* label, Engine::GameObject* note, bool unlocked,
                        const std::string& text) {
    if (button != nullptr)
        if (auto* face = button->gameObject()->GetComponent<Engine::Image>())
            if (auto sprite = StateSprite(button, unlocked ? "Unlocked" : "Locked")) face->SetSprite(sprite);
    if (label != nullptr) label->SetColor(unlocked ? Engine::Color::White() : LockedLabel);
    Collapse(note, !unlocked);
    if (!unlocked && note != nullptr)
        if (Engine::Transform* child = note->transform()->Find("Text"))
            if (auto* noteText = child->gameObject()->GetComponent<Engine::Text>()) noteText->SetText(text);
}

// The criteria are corrected in the settings object itself, even when there is no record. The test
// is on the truncated value, so a Time criterion of 0.5 also counts as 0 and becomes 4.
void MainMenu::CheckIfModeLocked() {
    std::shared_ptr<Gameplay::GameData> settings = Utils::Persistent::GameData();
    // A criterion of 0 is a settings mistake, not a mode open from the start.
    if (static_cast<int>(settings->TimeModeLevelLockCriteria) == 0)
        settings->TimeModeLevelLockCriteria = 4.0f;
    if (static_cast<int>(settings->MovesModeLevelLockCriteria) == 0)
        settings->MovesModeLevelLockCriteria = 10.0f;
    Save::PlayerData* data = Data();
    if (data == nullptr) return;
    const int time = static_cast<int>(settings->TimeModeLevelLockCriteria);
    const int moves = static_cast<int>(settings->MovesModeLevelLockCriteria);
    ShowLock(ButtonTime.Get(), TimeModeButtonText.Get(), TimeModeLockText.Get(), time < data->LevelsUnlocked,
             "Clear " + std::to_string(time) + " Relax mode levels");
    ShowLock(ButtonMoves.Get(), MovesModeButtonText.Get(), MovesModeLockText.Get(),
             moves < data->LevelsUnlockedChallenge, "Clear " + std::to_string(moves) + " Time mode levels");
}

void MainMenu::CheckTimeModeBubble() {
    const Save::PlayerData* data = Data();
    Collapse(PlayedTimeModeBubble.Get(), data != nullptr && data->TimeModeUnlocked &&
                                             data->LevelsUnlockedChallenge < 2 && !data->PlayedTimeLevel);
}

void MainMenu::CheckMovesModeBubble() {
    const Save::PlayerData* data = Data();
    Collapse(PlayedMovesModeBubble.Get(), data != nullptr && data->MovesModeUnlocked &&
                                              data->LevelsUnlockedMoves < 2 && !data->PlayedMovesLevel);
}

// A waiting mission has id 0 and stops here, so its MissionCompletedID is not overwritten. Mission
// 1 with its default target of 6 completes at 6 levels.
void MainMenu::CheckMission() {
    const Save::PlayerData* data = Data();
    if (data == nullptr || !MissionCycle::IsMission(data->MissionID)) return;
    if (MissionCycle::Progress(*data, data->MissionID) >= Criteria(data->MissionID))
        MissionComplete(data->MissionID);
}

// MissionID 0 means a reward is waiting, and MissionCompletedID says whose. ClaimReward relies on
// the pair, so both are set before the save.
void MainMenu::MissionComplete(int missionID) {
    Save::PlayerData* data = Data();
    if (data == nullptr) return;
    data->MissionCompleted = "yes";
    if (MissionTimerText) MissionTimerText->SetText("");
    data->StartTimer = false;
    data->MissionID = 0;
    data->MissionCompletedID = missionID;
    SetTimerEnded(false);
    MissionCycle::ResetCounters(*data);
    SaveRecord();
}

void MainMenu::UpdateMissionTexts() {
    // Off first, so that a missing record or a running mission leaves nothing to claim.
    if (SliderTapToClaim) SliderTapToClaim->SetInteractable(false);
    const Save::PlayerData* data = Data();
    if (data == nullptr) return;
    if (data->MissionID == 0) {
        if (SliderTapToClaim) SliderTapToClaim->SetInteractable(true);
        if (DailyMissionName) DailyMissionName->SetText("Reward Unlocked!");
        if (DailyMissionProgressText) DailyMissionProgressText->SetText("Tap here to claim");
        if (SliderGO) {
            SliderGO->SetMaxValue(1.0f);
            SliderGO->SetValue(1.0f);
        }
        return;
    }
    if (!MissionCycle::IsMission(data->MissionID)) return;
    const int target = Criteria(data->MissionID);
    const int progress = MissionCycle::Progress(*data, data->MissionID);
    if (DailyMissionName) DailyMissionName->SetText(MissionCycle::Name(data->MissionID, target));
    if (DailyMissionProgressText)
        DailyMissionProgressText->SetText(std::to_string(progress) + "/" + std::to_string(target));
    if (SliderGO) {
        SliderGO->SetMaxValue(static_cast<float>(target));
        SliderGO->SetValue(static_cast<float>(progress));
    }
}

void MainMenu::CalculateTotalStars() {
    const Save::PlayerData* data = Data();
    if (data != nullptr && TotalStarsCollected)
        TotalStarsCollected->SetText(std::to_string(Gameplay::ModeProgress::TotalStars(*data)));
}

void MainMenu::ClaimReward() {
    Save::PlayerData* data = Data();
    // Only a completed mission waits to be claimed: once claimed the next one is running, and a
    // second call finds nothing.
    if (data != nullptr && data->MissionID == 0 && MissionCycle::IsMission(data->MissionCompletedID)) {
        // Everything follows from the completed id: after mission 3 the player gets a moves
        // power-up and mission 4 is next. ActivateMission comes last because its save stores the
        // grant and the new id.
        const MissionCycle::Reward reward = MissionCycle::RewardOf(data->MissionCompletedID);
        MissionCycle::Grant(*data, reward.Grant);
        data->MissionID = reward.NextMission;
        if (ChestManager) ChestManager->ShowDMChest(reward.ChestShows);
        ActivateMission();
    }
    if (SliderTapToClaim) SliderTapToClaim->SetInteractable(false);
    UpdateMissionTexts();
}

// Leaves MissionID and the counters alone; callers set them first so that the save at the end
// covers them too.
void MainMenu::ActivateMission() {
    Save::PlayerData* data = Data();
    if (data == nullptr) return;
    data->MissionActivitationTime = MissionClock::SecondsSinceMidnight(Engine::Clock::Now());
    data->MissionTime = MissionClock::Day;
    data->StartTimer = true;
    data->MissionCompleted = "no";
    SetTimerEnded(false);
    SaveRecord();
}

void MainMenu::TimeEnded() {
    // Checked before anything is discarded, so a mission that has reached its target is completed
    // rather than lost.
    CheckMission();
    Save::PlayerData* data = Data();
    if (data == nullptr) return;
    if (data->MissionCompleted == "yes") {
        UpdateMissionTexts();
        return;
    }
    // The old mission is lost without a reward: 4 gives way to 5, and 8 wraps to 1.
    data->MissionID = MissionCycle::Next(data->MissionID);
    MissionCycle::ResetCounters(*data);
    UpdateMissionTexts();
    ActivateMission();
}

// Clearing MissionCompletedID also drops a reward not yet claimed.
void MainMenu::ResetMissions() {
    Save::PlayerData* data = Data();
    if (data == nullptr) return;
    data->MissionID = 1;
    data->MissionCompletedID = 0;
    MissionCycle::ResetCounters(*data);
    ActivateMission();
    UpdateMissionTexts();
}

} // namespace Varnet::UserInterface
