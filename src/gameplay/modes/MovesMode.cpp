/*
 * Counts down a level's budget of moves and turns the share left into stars. The board's deal
 * starts a level through LevelStart, counted moves lower MovesRemaining, and rewards or a continue
 * raise it again; each of these also refreshes the bar, the counter and the markers. Update
 * watches the number only in Moves mode while MovesGame is Start, and at zero it schedules the
 * game over. The slider, text and star objects only display the count, so it goes on without them.
 */
#include "gameplay/modes/MovesMode.h"

#include "gameplay/board/Board.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ModeBudget.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "save/Persistent.h"

#include <algorithm>

namespace Varnet::Gameplay {

namespace {

void SetColor(const Engine::Ref<Engine::Transform>& star, Engine::Color color) {
    if (!star) return;
    if (auto* image = star->gameObject()->GetComponent<Engine::Image>())
        if (image->color() != color) image->SetColor(color);
}

Engine::Color Dimmed(bool dim) {
    return dim ? Engine::Color::Black() : Engine::Color::White();
}

} // namespace

// Created on first use and bound to this component, so it also works for a caller that comes
// before Awake.
Utils::Executer& MovesMode::DelayedCallsManager() {
    if (!_DelayedCallsManager) _DelayedCallsManager.emplace(this);
    return *_DelayedCallsManager;
}

void MovesMode::Awake() {
    DelayedCallsManager();
    FindSlider(false);
    // Taken before SetStarPositions first moves Star1, because all three markers are placed
    // relative to this point.
    if (Star1) StarsStartingPosition = Star1->localPosition();
}

void MovesMode::OnEnable() {
    _CountMoves = Piece::CountMoves.Subscribe([this] { CountMoves(); });
    _RewardGainedMoves = PreviewHint::RewardGainedMoves.Subscribe([this] { RewardGainedMoves(); });
    _UnfixedPiecesSet = Board::UnfixedPiecesSet.Subscribe([this](int levelID) { LevelStart(levelID); });
    _LevelComplete = LevelManager::LevelComplete.Subscribe([this](int) { LevelComplete(); });
    _LevelRetryMoves = LevelManager::LevelRetryMoves.Subscribe([this] { LevelRetryMoves(); });
}

void MovesMode::OnDisable() {
    _CountMoves.Reset();
    _RewardGainedMoves.Reset();
    _UnfixedPiecesSet.Reset();
    _LevelComplete.Reset();
    _LevelRetryMoves.Reset();
}

// Awake calls this silently, and LevelStart tries again with reporting on. The flag keeps the
// warning to one per component, however many levels are dealt.
void MovesMode::FindSlider(bool report) {
    if (!Slider && SliderGO) Slider = SliderGO->GetComponent<Engine::Slider>();
    if (!Slider && report && !_ReportedMissingBar) {
        _ReportedMissingBar = true;
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
            TypeName(), SliderGO ? "the bar object has no slider; the moves are counted without the bar"
                                 : "no bar object; the moves are counted without the bar"));
    }
}

void MovesMode::Initialize() {
    MovesGame = Gameplay::MovesGame::Stop;
    IsLevelComplete = false;
    const auto settings = Utils::Persistent::GameData();
    MovesModeStarsCriteria = StarCriteria::ForMoves(*settings);
    MovesMultiplier = ModeBudget::MovesMultiplier(*settings);
    ExtraMoves = ModeBudget::ExtraMoves(*settings);
}

// The order matters: Initialize loads the multiplier and star criteria that the budget and marker
// positions are made from, and the watch starts only once the new budget is in place.
void MovesMode::LevelStart(int levelID) {
    Initialize();
    LevelID = levelID;
    // UnfixedPieces has to be set before the board raises UnfixedPiecesSet, since it is read here.
    // With a multiplier of 2.5 and 5 pieces, both numbers become 12.
    MovesTotal = MovesRemaining = ModeBudget::Moves(MovesMultiplier, UnfixedPieces);
    FindSlider(true);
    ShowBudget();
    SetStarPositions();
    SetAllStarsWhite();
    MovesGame = Gameplay::MovesGame::Start;
}

void MovesMode::Update() {
    if (LevelManager::Mode != Mode::Moves || MovesGame != Gameplay::MovesGame::Start) return;
    if (MovesRemaining <= 0) {
        // Stopping first makes this branch run once; otherwise every later frame at zero moves
        // would schedule another game over.
        MovesGame = Gameplay::MovesGame::Stop;
        DelayedCallsManager().DelayExecute(
            GameOverDelay, [this](const Utils::Executer::Parameters&) { CheckIfLevelComplete(); }, {});
    }
    StarsGained = MovesModeStarsCriteria.Stars(MovesLeftPercent());
}

void MovesMode::CheckIfLevelComplete() {
    // The last move of the budget may also finish the level. LevelComplete then sets this flag
    // during the delay, and the level is not reported lost.
    if (IsLevelComplete) return;
    Engine::Debug::Log(Engine::Debug::FormatTyped(TypeName(), "game over: the moves ran out on level " +
                                                                  std::to_string(LevelID)));
    GameOver.Raise(LevelID);
}

float MovesMode::MovesLeftPercent() const {
    return StarCriteria::PercentLeft(static_cast<float>(MovesRemaining), static_cast<float>(MovesTotal));
}

void MovesMode::CountMoves() {
    // Moves made after the budget is used up are ignored, so the count never drops below zero
    // here.
    if (MovesRemaining <= 0) return;
    --MovesRemaining;
    if (Slider) Slider->SetValue(static_cast<float>(MovesRemaining));
    SetHeading();
    SetStarColors();
}

void MovesMode::RewardGainedMoves() {
    if (MovesTotal <= 0) {
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
            TypeName(), "extra moves arrived with no level's budget to add them to"));
        return;
    }
    // A reward cannot lift the count above the level's budget: with a total of 12, 5 left and 10
    // extra, the result is 12, not 15.
    MovesRemaining = std::min(MovesTotal, MovesRemaining + ExtraMoves);
    if (Slider) Slider->SetValue(static_cast<float>(MovesRemaining));
    SetHeading();
    SetStarColors();
}

// A continue replaces the remaining count with the extra moves instead of adding to it, and
// restarts the watch that Update stopped at zero.
void MovesMode::LevelRetryMoves() {
    const int extra = ModeBudget::ExtraMoves(*Utils::Persistent::GameData());
    MovesTotal = ModeBudget::MovesAfterRetry(MovesTotal, extra, MovesMultiplier, UnfixedPieces);
    MovesRemaining = extra;
    ShowBudget();
    SetAllStarsWhite();
    MovesGame = Gameplay::MovesGame::Start;
}

void MovesMode::LevelComplete() {
    IsLevelComplete = true;
    // Worked out again here because the finishing move may have been counted after the last
    // Update, and Update no longer refreshes the stars once the watch has stopped.
    StarsGained = MovesModeStarsCriteria.Stars(MovesLeftPercent());
}

void MovesMode::ShowBudget() {
    if (Slider) {
        // The range goes in before the value, so the value meets the new budget's limits and not
        // those of the previous level.
        Slider->SetMinValue(0.0f);
        Slider->SetMaxValue(static_cast<float>(MovesTotal));
        Slider->SetValue(static_cast<float>(MovesRemaining));
    }
    SetHeading();
}

void MovesMode::SetHeading() {
    if (!MovesModeText) return;
    if (auto* text = MovesModeText->GetComponent<Engine::Text>())
        text->SetText(Heading + std::to_string(MovesRemaining));
}

void MovesMode::SetStarPositions() {
    // Covers a Star1 that was not yet assigned in Awake. The position is stored once and not taken
    // again, since Star1 itself is moved below.
    if (!StarsStartingPosition && Star1) StarsStartingPosition = Star1->localPosition();
    if (!StarsStartingPosition || !SliderGO) return;
    const auto* rect = SliderGO->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return;
    const float width = rect->rect().width;
    auto place = [&](const Engine::Ref<Engine::Transform>& star, float threshold) {
        if (!star) return;
        // Each marker starts from a copy of the stored position, so repeated deals do not add up
        // their offsets. Star2 and Star3 also take their y and z from Star1.
        Engine::Vector3 p = *StarsStartingPosition;
        p.x += StarCriteria::Offset(width, threshold);
        star->SetLocalPosition(p);
    };
    place(Star3, MovesModeStarsCriteria.Third);
    place(Star2, MovesModeStarsCriteria.Second);
    place(Star1, MovesModeStarsCriteria.First);
}

// Colours go both ways: a marker darkened by a counted move turns white again when a reward lifts
// the share back above its threshold.
void MovesMode::SetStarColors() {
    // The markers dim from the moment the share reaches them (<=), while the stars are awarded
    // only below them (>=): at exactly the third threshold three stars count, Star3 already dark.
    const float a = MovesLeftPercent();
    SetColor(Star3, Dimmed(a <= MovesModeStarsCriteria.Third));
    SetColor(Star2, Dimmed(a <= MovesModeStarsCriteria.Second));
    SetColor(Star1, Dimmed(a <= MovesModeStarsCriteria.First));
}

// Used at a deal and after a continue, whatever the share then is; the next counted move or reward
// colours the markers by the share again.
void MovesMode::SetAllStarsWhite() {
    for (const auto* star : {&Star1, &Star2, &Star3})
        SetColor(*star, Engine::Color::White());
}

} // namespace Varnet::Gameplay
