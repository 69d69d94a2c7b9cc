/*
 * Runs the countdown of a Time level and the star markers along its bar. The board's piece count
 * sets the full time, Update drains it while IsCounting allows, and reaching zero schedules a
 * delayed game over that a stop, reset or re-initialisation can still cancel. Timer says whether
 * the clock runs at all, while WaitForExtraTime, the hint preview and StopTimer merely hold it. A
 * TotalTime of zero means no clock has been set.
 */
#include "gameplay/modes/ChallengeModeTimerBar.h"

#include "gameplay/board/Board.h"
#include "gameplay/hints/AdRewards.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/modes/ModeBudget.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "save/Persistent.h"

#include <algorithm>

namespace Varnet::Gameplay {

namespace {

// Skips images that already have the colour, because SetStars calls this on every frame of a
// running clock.
void SetColor(const std::vector<Engine::Ref<Engine::Image>>& images, Engine::Color color) {
    for (const auto& image : images)
        if (image && image->color() != color) image->SetColor(color);
}

// The images on a marker's children (and below), not on the marker itself.
std::vector<Engine::Ref<Engine::Image>> ChildImages(const Engine::Ref<Engine::Transform>& star) {
    std::vector<Engine::Ref<Engine::Image>> images;
    if (!star) return images;
    for (Engine::Image* image : star->GetComponentsInChildren<Engine::Image>(true))
        if (image->gameObject() != star->gameObject()) images.emplace_back(image);
    return images;
}

} // namespace

// Created on first use and bound to this component. CancelTimerOver checks the member directly, so
// cancelling never creates one.
Utils::Executer& ChallengeModeTimerBar::DelayedCallsManager() {
    if (!_DelayedCallsManager) _DelayedCallsManager.emplace(this);
    return *_DelayedCallsManager;
}

void ChallengeModeTimerBar::OnEnable() {
    DelayedCallsManager();
    if (!PreviewHint) PreviewHint = Engine::FindObjectOfType<Gameplay::PreviewHint>();
    // Silent at this point; TimerSetTime looks again when a clock is really needed and reports a
    // missing bar then.
    FindSlider(false);
    Initialize();
    // The level ID is kept for the game-over log message.
    _UnfixedPiecesSet = Board::UnfixedPiecesSet.Subscribe([this](int levelID) {
        _LevelID = levelID;
        TimerSetTime();
    });
    _LevelReset = LevelManager::LevelReset.Subscribe([this](int) { TimerReset(); });
    _LevelRetryTime = LevelManager::LevelRetryTime.Subscribe([this] { LevelRetried(); });
    _LevelComplete = LevelManager::LevelComplete.Subscribe([this](int) { TimerStop(); });
    _HideChallengeTimer = ScreenEvents::HideChallengeTimer.Subscribe([this] { TimerStop(); });
    _WaitForExtraTime = ScreenEvents::WaitForExtraTime.Subscribe([this] { PauseTimer(); });
    _RewardGainedTime = PreviewHint::RewardGainedTime.Subscribe([this] { RewardGainedTime(); });
    // The player closed the extra-time video before it paid: no reward is coming, so the clock
    // must not wait for one.
    _RewardedClosedUnpaid = AdRewards::RewardedClosedUnpaid.Subscribe([this] { WaitForExtraTime = false; });
}

void ChallengeModeTimerBar::OnDisable() {
    _UnfixedPiecesSet.Reset();
    _LevelReset.Reset();
    _LevelRetryTime.Reset();
    _LevelComplete.Reset();
    _HideChallengeTimer.Reset();
    _WaitForExtraTime.Reset();
    _RewardGainedTime.Reset();
    _RewardedClosedUnpaid.Reset();
}

void ChallengeModeTimerBar::FindSlider(bool report) {
    if (!Slider && TimerBar) Slider = TimerBar->GetComponent<Engine::Slider>();
    // Warns once per component, as TimerSetTime comes here for every new clock.
    if (!Slider && report && !_ReportedMissingBar) {
        _ReportedMissingBar = true;
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
            TypeName(), TimerBar ? "the timer bar has no slider; the clock runs without the bar"
                                 : "no timer bar object; the clock runs without the bar"));
    }
}

// The first marker is coloured through its own image, the other two through the images below them.
// The lists are rebuilt from scratch, so repeated calls add no duplicates.
void ChallengeModeTimerBar::FindStarImages() {
    _Star1Images.clear();
    if (Star1)
        if (auto* image = Star1->gameObject()->GetComponent<Engine::Image>())
            _Star1Images.emplace_back(image);
    _Star2Images = ChildImages(Star2);
    _Star3Images = ChildImages(Star3);
}

void ChallengeModeTimerBar::Initialize() {
    TotalTime = 0.0f;
    _TimeLeft = 0.0f;
    Timer = Gameplay::Timer::StopTimer;
    WaitForExtraTime = false;
    // A game over scheduled before the component was disabled must not fire into the fresh state.
    CancelTimerOver();
    const auto settings = Utils::Persistent::GameData();
    TimerStarPositions = StarCriteria::ForTime(*settings);
    ChallengeTimerValue = ModeBudget::ChallengeTimerValue(*settings);
    ExtraTime = ModeBudget::ExtraTime(*settings);
    FindStarImages();
    SetStarPositions();
}

void ChallengeModeTimerBar::SetStarPositions() {
    // Captured once, before Star1 is first moved. Reading it again on a later enable would add the
    // offset to an already shifted position. All three markers are placed from this same origin.
    if (!_StarsStartingPosition && Star1) _StarsStartingPosition = Star1->localPosition();
    if (!_StarsStartingPosition || !TimerBar) return;
    const auto* rect = TimerBar->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return;
    const float width = rect->rect().width;
    auto place = [&](const Engine::Ref<Engine::Transform>& star, float threshold) {
        if (!star) return;
        Engine::Vector3 p = *_StarsStartingPosition;
        p.x += StarCriteria::Offset(width, threshold);
        star->SetLocalPosition(p);
    };
    place(Star3, TimerStarPositions.Third);
    place(Star2, TimerStarPositions.Second);
    place(Star1, TimerStarPositions.First);
}

void ChallengeModeTimerBar::TimerSetTime() {
    if (!PreviewHint) PreviewHint = Engine::FindObjectOfType<Gameplay::PreviewHint>();
    FindSlider(true);
    FindStarImages();
    // The full time depends on the number of unfixed pieces, so that count must be known before
    // this runs.
    TotalTime = ModeBudget::Time(ChallengeTimerValue, UnfixedPieces);
    _TimeLeft = TotalTime;
    ShowTime();
    ResetStarColors();
}

// Any one hold is enough to freeze the clock, and the time left stays untouched until the last of
// them is lifted.
bool ChallengeModeTimerBar::IsCounting() const {
    return LevelManager::Mode == Mode::Time && Timer == Gameplay::Timer::StartTimer &&
           !(PreviewHint && PreviewHint->PreviewingHint) && !WaitForExtraTime && !ScreenEvents::StopTimer;
}

void ChallengeModeTimerBar::Update() {
    if (LevelManager::Mode != Mode::Time || Timer != Gameplay::Timer::StartTimer) return;
    // TimerStop and Initialize leave the total at exactly zero, so a clock started after them gets
    // its time here.
    if (TotalTime == 0.0f) TimerSetTime();
    if (IsCounting()) {
        // A long frame cannot push the time below zero: 0.01 s left minus 0.016 s gives 0. The
        // inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        _TimeLeft = std::clamp(_TimeLeft - Engine::Time::deltaTime(), 0.0f, std::max(TotalTime, 0.0f));
        if (Slider) Slider->SetValue(_TimeLeft);
    }
    SetStars();
    if (_TimeLeft <= 0.0f) {
        // Stopping the clock makes the next Update return early, so the game over is scheduled
        // once and not on every frame.
        Timer = Gameplay::Timer::StopTimer;
        CancelTimerOver();
        _TimerOver = DelayedCallsManager().DelayExecute(
            GameOverDelay, [this](const Utils::Executer::Parameters&) { TimerOver(); }, {});
    }
}

void ChallengeModeTimerBar::SetStars() {
    // The star count follows the share of time left, so it is worked out again even while the
    // clock is held.
    TimeSpent = StarCriteria::PercentLeft(_TimeLeft, TotalTime);
    StarsGained = TimerStarPositions.Stars(TimeSpent);
    switch (StarsGained) {
    case 3:
        // Relights all the markers, which matters when extra time brings the third star back.
        ResetStarColors();
        break;
    case 2:
        SetColor(_Star3Images, DimColor);
        break;
    case 1:
        SetColor(_Star2Images, DimColor);
        break;
    default:
        SetColor(_Star1Images, DimColor);
        break;
    }
}

void ChallengeModeTimerBar::ResetStarColors() {
    SetColor(_Star1Images, Engine::Color::White());
    SetColor(_Star2Images, Engine::Color::White());
    SetColor(_Star3Images, Engine::Color::White());
}

void ChallengeModeTimerBar::ShowTime() {
    if (!Slider) return;
    // The range is set before the value, so the new time is not applied against the previous
    // level's range.
    Slider->SetMinValue(0.0f);
    Slider->SetMaxValue(TotalTime);
    Slider->SetValue(_TimeLeft);
}

// Does nothing when no call is pending, so every stop and reset path can use it freely.
void ChallengeModeTimerBar::CancelTimerOver() {
    if (_TimerOver && _DelayedCallsManager) _DelayedCallsManager->StopExecute(*_TimerOver);
    _TimerOver.reset();
}

void ChallengeModeTimerBar::TimerStop() {
    Timer = Gameplay::Timer::StopTimer;
    // Zero marks the clock as unset: RewardGainedTime then refuses late extra time, and a
    // restarted clock is filled again by Update.
    TotalTime = 0.0f;
    // Completed or left in the second after zero: the level is not lost.
    CancelTimerOver();
}

void ChallengeModeTimerBar::TimerReset() {
    Timer = Gameplay::Timer::StopTimer;
    CancelTimerOver();
    // Refills the clock but leaves it stopped.
    TimerSetTime();
}

void ChallengeModeTimerBar::PauseTimer() {
    // Timer itself is not touched, so lifting the hold resumes the count where it stood.
    WaitForExtraTime = true;
}

void ChallengeModeTimerBar::RewardGainedTime() {
    // Cleared before the check below, so the hold ends even when the reward cannot be added.
    WaitForExtraTime = false;
    if (TotalTime <= 0.0f) {
        Engine::Debug::LogWarning(
            Engine::Debug::FormatTyped(TypeName(), "extra time arrived with no level's clock to add it to"));
        return;
    }
    // Capped at the full time: with a total of 60 and 30 extra, 10 left becomes 40, but 50 left
    // becomes 60.
    _TimeLeft = std::min(TotalTime, _TimeLeft + static_cast<float>(ExtraTime));
    if (Slider) Slider->SetValue(_TimeLeft);
}

void ChallengeModeTimerBar::LevelRetried() {
    const auto extra = static_cast<float>(ModeBudget::ExtraTime(*Utils::Persistent::GameData()));
    Timer = Gameplay::Timer::StopTimer;
    // The total is raised only when it is too short to hold the extra time: with 30 extra, a total
    // of 20 becomes 30, while 90 stays and the bar restarts a third full. This also covers a total
    // of zero, which Update would otherwise refill with the level's whole time.
    if (TotalTime < extra) TotalTime = extra;
    _TimeLeft = extra;
    ShowTime();
    ResetStarColors();
    Timer = Gameplay::Timer::StartTimer;
}

void ChallengeModeTimerBar::TimerOver() {
    // The call has already fired, so its handle is dropped before GameOver handlers run and may
    // reset the timer.
    _TimerOver.reset();
    Engine::Debug::Log(Engine::Debug::FormatTyped(TypeName(), "game over: the time ran out on level " +
                                                                  std::to_string(_LevelID)));
    GameOver.Raise();
}

} // namespace Varnet::Gameplay
