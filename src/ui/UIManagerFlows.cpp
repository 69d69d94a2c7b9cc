/*
 * Turns the puzzle's start, completion and failure events, and the buttons around a level, into
 * the next popup, interstitial or level. ConstructLevelID ties the flows together: completion and
 * a paid skip move it on, a replay moves it back, accepting a new mode zeroes it, and the code
 * that then starts a level relies on it. Rewarded buttons first set a tag, then check that a video
 * is loaded, then raise ShowRewarded; the retry and skip rewards come back through the
 * subscriptions made here. Progress and spent power-ups are saved before the flow moves on.
 */
#include "ui/UIManager.h"

#include "gameplay/hints/HintUnlocks.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ModeProgress.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "services/GooglePlayReview.h"
#include "services/ads/AdMobController.h"
#include "ui/LevelSelection.h"

#include <algorithm>
#include <string>

// The screen manager's operations around a level: level start, completion and failure, what
// follows each, and the power-up and rewarded-video buttons. The screens and popups themselves
// are in UIManager.cpp.
namespace Varnet::UserInterface {

// The handlers capture this, so each subscription is kept in a member and must be reset by
// UnsubscribeFlows before the manager goes away. A handler added here needs its Reset there too,
// or it keeps firing while the component is disabled.
void UIManager::SubscribeFlows() {
    _LevelStart = Gameplay::LevelManager::LevelStart.Subscribe([this](int id) { LevelStart(id); });
    _LevelFail = Gameplay::LevelManager::LevelFail.Subscribe([this] { LevelFail(); });
    _LevelComplete = Gameplay::LevelManager::LevelComplete.Subscribe([this](int id) { LevelComplete(id); });
    _TimeGameOver = Gameplay::ChallengeModeTimerBar::GameOver.Subscribe([this] { SetLevelFailScreen(); });
    _MovesGameOver = Gameplay::MovesMode::GameOver.Subscribe([this](int id) { SetLevelFailScreen(id); });
    using Ads = Services::AdMobController;
    _LevelRetryRewardGained = Ads::LevelRetryRewardGained.Subscribe([this] { LevelRetryRewardGained(); });
    _SkipLevelRewardGained = Ads::SkipLevelRewardGained.Subscribe([this] { SkipLevelRewardGained(); });
}

void UIManager::UnsubscribeFlows() {
    _LevelStart.Reset();
    _LevelFail.Reset();
    _LevelComplete.Reset();
    _TimeGameOver.Reset();
    _MovesGameOver.Reset();
    _LevelRetryRewardGained.Reset();
    _SkipLevelRewardGained.Reset();
}

namespace {

// The note grows and shrinks in NoteScaleTime seconds, while its rise is counted in frames: 30
// frames of 5 units lift it 150 units, however long those frames take. NoteHold then keeps it
// still for half a second.
constexpr float NoteScaleTime = 0.2f;
constexpr int NoteRiseFrames = 30;
constexpr float NoteRisePerFrame = 5.0f;
constexpr float NoteHold = 0.5f;
constexpr float NoteMargin = 48.0f;

// The tag tells the advertising layer which reward a video pays; with no advertising layer in
// the scene there is nobody to tell.
void SetRewardedTag(const std::string& tag) {
    if (auto* ads = Engine::FindObjectOfType<Services::AdMobController>()) ads->RVButtonClicked = tag;
}

// Sets the scale at once. A scale tween still running on the object is killed first, since it
// would overwrite the value on its next step.
void SetScale(const Engine::Ref<Engine::GameObject>& object, float scale) {
    if (!object) return;
    Engine::Tweens::Kill(object->transform());
    object->transform()->SetLocalScale({scale, scale, scale});
}

void SetBubbleText(const Engine::Ref<Engine::GameObject>& bubble, int count) {
    if (!bubble) return;
    if (auto* text = bubble->GetComponentInChildren<Engine::Text>(true)) text->SetText(std::to_string(count));
}

void SetInteractable(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>()) button->SetInteractable(on);
}

// The level after `index` cannot be built when the pack ends there.
bool PastThePack(const Engine::Ref<Gameplay::LevelManager>& manager, int index) {
    return !manager || index >= static_cast<int>(manager->Levels().size());
}

// The texts of a mode-unlocked announcement: "Time Mode", "You just unlocked Time Mode!", ...
void WriteUnlockTexts(UIManager& ui, const std::string& mode) {
    const std::string name = mode + " Mode";
    if (ui.Title) ui.Title->SetText(name);
    if (ui.LineDescription1) ui.LineDescription1->SetText("You just unlocked " + name + "!");
    if (ui.LineDescription2) ui.LineDescription2->SetText("Do you want to play " + name + " levels?");
}

// A float setting compared with a level number, as the settings asset stores the criteria.
bool MeetsCriterion(float criterion, int levelNumber) {
    return criterion == static_cast<float>(levelNumber);
}

} // namespace

void UIManager::OnClickNext() {
    // Without a level manager the count is 0, and as the fallback for unlocked is 1, the test
    // below then leads to the level list.
    const int levels = LevelManager ? static_cast<int>(LevelManager->Levels().size()) : 0;
    const Save::Game* game = Utils::Persistent::Game();
    const int unlocked =
        game != nullptr ? Gameplay::ModeProgress::UnlockedLevels(game->Data, Gameplay::LevelManager::Mode)
                        : 1;
    // Completing level n unlocks n + 1, so the pack is done once the count passes its size; at
    // the size itself the last level is open and still to be played.
    if (unlocked > levels || CurrentLevel >= levels) {
        Show(UIScreen::LevelSelection);
        return;
    }
    // CurrentLevel is one-based and OnClickButton takes a zero-based index, so the number of the
    // level just played is already the index of the next. In a pack of 100, finishing level 99
    // passes 99, which opens level 100; finishing level 100 ends in the branch above.
    OnClickButton(CurrentLevel);
}

void UIManager::LevelStart(int levelID) {
    CurrentLevel = levelID;
    // Leaving a level by back silences the start sound only until the next level starts.
    BackButtonPressed = false;
    if (MovesModeGO) MovesModeGO->SetActive(Gameplay::LevelManager::Mode == Gameplay::Mode::Moves);
}

// Each condition can only veto: the review flow must be ready, the session count at least 2, the
// player not yet agreed and not yet asked in this session. Only then does the frequency setting
// decide for this level number.
bool UIManager::ReviewRequestDue(int levelID) const {
    const auto* review = Engine::FindObjectOfType<Services::GooglePlayReview>();
    if (review == nullptr || !review->ReviewFlowReady) return false;
    if (Engine::PlayerPrefs::GetInt(Save::PrefConsts::SESSION, 0) < 2) return false;
    if (Engine::PlayerPrefs::GetInt(Save::PrefConsts::PLAYER_AGREED_TO_REVIEW, 0) != 0) return false;
    if (Engine::PlayerPrefs::GetInt(Save::PrefConsts::HAS_ASKED_FOR_REVIEW_CONSENT_THIS_SESSION, 0) != 0)
        return false;
    return Services::GooglePlayReview::FrequencyAllows(levelID,
                                                       Utils::Persistent::GameData()->RateUsFrequency);
}

void UIManager::LevelComplete(int levelID) {
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    // Relax has no level-end popup, so the current popup is left as it was in that mode.
    if (mode != Gameplay::Mode::Relax) CurrentPopupScreen = UIPopupScreen::LevelEnd;
    // From here on the value is both the zero-based index of the next level and the one-based
    // number of the level just completed. Completing index 9 makes it 10, which the unlock
    // criteria below compare as level 10. The steps that follow rely on this increment having been
    // made.
    ConstructLevelID += 1;
    LevelNonDefaultState = false;
    if (MovesPlayed && LevelManager)
        MovesPlayed->SetText("MOVES PLAYED " + std::to_string(LevelManager->MovesPlayed));
    if (LevelNo && LevelManager) LevelNo->SetText("LEVEL " + std::to_string(LevelManager->CurrentLevel + 1));
    FadeDeck(TransitionTime);

    // The review request takes this completion's turn; what would have followed comes after it.
    if (ReviewRequestDue(levelID)) {
        // Marked as asked before the popup shows, so whatever the player answers, ReviewRequestDue
        // refuses for the rest of the session.
        Engine::PlayerPrefs::SetInt(Save::PrefConsts::HAS_ASKED_FOR_REVIEW_CONSENT_THIS_SESSION, 1);
        Show(UIPopupScreen::RateUs);
        return;
    }
    if (mode != Gameplay::Mode::Relax) {
        StartCoroutine(ShowPopupInterstitialAd(0.0f, NextPopupAction::LevelEnd));
        return;
    }
    Save::Game* game = Utils::Persistent::Game();
    // Only Relax gets this far. The unlock is stored and saved before the announcement starts, so
    // it holds even if the player declines or quits at the popup, and the flag keeps it from being
    // announced twice.
    if (game != nullptr && !game->Data.TimeModeUnlocked &&
        MeetsCriterion(Utils::Persistent::GameData()->TimeModeLevelLockCriteria, ConstructLevelID)) {
        WriteUnlockTexts(*this, "Time");
        game->Data.TimeModeUnlocked = true;
        game->Save();
        StartCoroutine(ShowPopupInterstitialAd(0.0f, NextPopupAction::ModeUnlockedScreen));
        return;
    }
    StartCoroutine(ShowPopupInterstitialAd(0.0f, NextPopupAction::NextLevel));
}

// Must run after LevelComplete has advanced ConstructLevelID, because the criterion is compared
// with that value as the number of the finished level.
void UIManager::IsNewModeUnlocked() {
    if (Gameplay::LevelManager::Mode != Gameplay::Mode::Time) return;
    Save::Game* game = Utils::Persistent::Game();
    if (game == nullptr || game->Data.MovesModeUnlocked) return;
    if (!MeetsCriterion(Utils::Persistent::GameData()->MovesModeLevelLockCriteria, ConstructLevelID)) return;
    WriteUnlockTexts(*this, "Moves");
    game->Data.MovesModeUnlocked = true;
    game->Save();
    StartCoroutine(ShowPopupInterstitialAd(0.0f, NextPopupAction::ModeUnlockedScreen));
}

// Only prepares the state and the retry button's text. The popup itself is requested by
// SetLevelFailScreen, which runs on the game-over events of the Time bar and Moves mode.
void UIManager::LevelFail() {
    LevelNonDefaultState = false;
    CurrentPopupScreen = UIPopupScreen::LevelFail;
    if (RetryButtonText)
        RetryButtonText->SetText(Gameplay::LevelManager::Mode == Gameplay::Mode::Moves ? "Extra Moves"
                                                                                       : "Extra Time");
}

void UIManager::SetLevelFailScreen() {
    StartCoroutine(ShowPopupInterstitialAd(0.0f, NextPopupAction::LevelFail));
}

// Serves the Moves game-over event, which carries a level number; the fail popup is the same for
// any level, so the number is not used.
void UIManager::SetLevelFailScreen(int /*levelID*/) {
    StartCoroutine(ShowPopupInterstitialAd(0.0f, NextPopupAction::LevelFail));
}

// The countdown is released and the popups are hidden before LevelRetry is raised, so the puzzle
// resumes without a fail popup holding its timer.
void UIManager::LevelRetryRewardGained() {
    StopTimer = false;
    StartCoroutine(HideScreens(0.0f));
    LevelRetry.Raise();
}

void UIManager::SkipLevelRewardGained() {
    StopTimer = false;
    StartCoroutine(HideScreens(0.0f));
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    Save::Game* game = Utils::Persistent::Game();
    if (game != nullptr) {
        // Skipping opens the next level in the mode's own progress counter. Relax has no branch,
        // so its progress stays unchanged.
        if (mode == Gameplay::Mode::Moves)
            game->Data.LevelsUnlockedMoves += 1;
        else if (mode == Gameplay::Mode::Time)
            game->Data.LevelsUnlockedChallenge += 1;
    }
    // A failed level has not advanced the index, unlike a completed one, so the skip does it here.
    // The save comes before the end-of-pack test so that skipping the last level is kept as well.
    ConstructLevelID += 1;
    if (game != nullptr) game->Save();
    // Skipping the pack's last level leaves nothing to start; the player goes to the level list
    // rather than staying on the lost board.
    if (PastThePack(LevelManager, ConstructLevelID)) {
        Show(UIScreen::LevelSelection);
        return;
    }
    StartCoroutine(ShowInterstitialAd(0.0f, NextAction::LevelStart));
}

void UIManager::OnClickLevelEndBack() {
    Show(UIScreen::LevelSelection);
}

// Undoes the increment made by LevelComplete so that the same level is built again: completing
// index 4 left 5, and this returns it to 4. It starts nothing by itself.
void UIManager::OnClickLevelEndRestart() {
    ConstructLevelID -= 1;
}

void UIManager::OnClickRVAdButton() {
    SetRewardedTag("rvAd");
    if (!Services::AdMobController::HasRewardedAd()) {
        StartCoroutine(ShowLoadingAdText(ThreeStarsRVButton, "levelComplete"));
        return;
    }
    ShowRewarded.Raise();
}

void UIManager::OnClickSkipLeveldButton() {
    SetRewardedTag("skip");
    if (!Services::AdMobController::HasRewardedAd()) {
        StartCoroutine(ShowLoadingAdText(SkipLevelRVButton, "levelFail"));
        return;
    }
    ShowRewarded.Raise();
}

// With no video loaded the retry button simply does nothing; the fail popup stays.
void UIManager::OnClickRetryLevel() {
    SetRewardedTag("retry");
    if (Services::AdMobController::HasRewardedAd()) ShowRewarded.Raise();
}

void UIManager::OnClickRateUsYes(int levelID) {
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::PLAYER_AGREED_TO_REVIEW, 1);
    ReviewConsentGranted.Raise(levelID);
    ContinueAfterRateUs();
}

// Storing 0 leaves the agreement open, so a later session may ask again; within this one the flag
// set by LevelComplete still prevents it.
void UIManager::OnClickRateUsNo() {
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::PLAYER_AGREED_TO_REVIEW, 0);
    ContinueAfterRateUs();
}

// What the review request held back: the level-end popup, or in Relax the next level.
void UIManager::ContinueAfterRateUs() {
    if (Gameplay::LevelManager::Mode != Gameplay::Mode::Relax) {
        StartCoroutine(ShowPopupInterstitialAd(0.0f, NextPopupAction::LevelEnd));
        return;
    }
    if (PastThePack(LevelManager, ConstructLevelID)) {
        Show(UIScreen::LevelSelection);
        return;
    }
    StartCoroutine(ShowInterstitialAd(0.0f, NextAction::LevelStart));
}

// Accepts the announced mode, which is the one after the current: Relax leads to Time and Time to
// Moves. Moves has no successor, so the call does nothing there.
void UIManager::OnClickPlayTimeModeYes() {
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    if (mode == Gameplay::Mode::Moves) return;
    const Gameplay::Mode next = mode == Gameplay::Mode::Relax ? Gameplay::Mode::Time : Gameplay::Mode::Moves;
    if (LevelSelection) {
        LevelSelection->ModeChange(next);
    } else {
        // No level list in the scene: switch the mode as it would.
        Gameplay::LevelManager::Mode = next;
        if (Save::Game* game = Utils::Persistent::Game())
            game->Data.LastPlayedMode = Gameplay::ModeProgress::StoredName(next);
    }
    // Progress in the new mode begins at its first level, so the index carried over from the old
    // mode is dropped before the level start is requested.
    ConstructLevelID = 0;
    StartCoroutine(ShowInterstitialAd(0.0f, NextAction::LevelStart));
}

void UIManager::OnClickPlayTimeModeNo() {
    switch (Gameplay::LevelManager::Mode) {
    case Gameplay::Mode::Relax:
        StartCoroutine(ShowPopupInterstitialAd(0.0f, NextPopupAction::NextLevel));
        break;
    case Gameplay::Mode::Time:
        if (PastThePack(LevelManager, ConstructLevelID)) {
            Show(UIScreen::LevelSelection);
            break;
        }
        StartCoroutine(ShowInterstitialAd(0.0f, NextAction::LevelStart));
        break;
    case Gameplay::Mode::Moves:
        break;
    }
}

// --- hint and extras buttons ---------------------------------------------------------------

void UIManager::OnClickShowHintButton() {
    SetRewardedTag("hint");
    if (!PreviewHint) PreviewHint = Engine::FindObjectOfType<Gameplay::PreviewHint>();
    Save::Game* game = Utils::Persistent::Game();
    // With no level manager the level is -1, an index that no real level has.
    const int level = LevelManager ? LevelManager->CurrentLevel : -1;
    if (game != nullptr &&
        Gameplay::HintUnlocks::IsUnlocked(game->Data, Gameplay::LevelManager::Mode, level)) {
        ShowLevelHint.Raise();
        // An already unlocked hint needs no video, so the tag set on entry is cleared again.
        SetRewardedTag("");
        return;
    }
    if (game != nullptr && game->Data.PowerUpHint > 0) {
        Save::PlayerData& data = game->Data;
        data.PowerUpHint -= 1;
        // Spending the last hint swaps the bubbles: going from 1 to 0 shows the ad bubble at full
        // scale and shrinks the power-up bubble to nothing, so the button tells that the next hint
        // costs a video.
        if (data.PowerUpHint <= 0) {
            data.PowerUpHint = 0;
            if (PreviewHint) {
                SetScale(PreviewHint->AdBubbleHint, 1.0f);
                SetScale(PreviewHint->PowerBubbleHint, 0.0f);
            }
        }
        if (PreviewHint) {
            PreviewHint->HintRewardGained();
            SetBubbleText(PreviewHint->PowerBubbleHint, data.PowerUpHint);
        }
        game->Save();
        return;
    }
    if (!Services::AdMobController::HasRewardedAd()) {
        StartCoroutine(ShowLoadingAdText(HintPreviewRVButton, "gameplay"));
        return;
    }
    ShowRewarded.Raise();
}

void UIManager::OnClickHideHintButton() {
    HideLevelHint.Raise();
}

void UIManager::OnClickExtrasRVButton() {
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    // Relax has no extras; the button is never shown there.
    if (mode == Gameplay::Mode::Relax) return;
    if (!PreviewHint) PreviewHint = Engine::FindObjectOfType<Gameplay::PreviewHint>();
    Save::Game* game = Utils::Persistent::Game();
    // Points into the saved data itself, so taking one off through it changes what game->Save()
    // writes. It stays null without a game, and the flow then falls through to the video.
    int* count = nullptr;
    if (game != nullptr)
        count = mode == Gameplay::Mode::Moves ? &game->Data.PowerUpMoves : &game->Data.PowerUpTime;
    if (count != nullptr && *count > 0) {
        *count -= 1;
        if (*count <= 0) {
            *count = 0;
            if (PreviewHint) {
                SetScale(PreviewHint->AdBubbleExtras, 1.0f);
                SetScale(PreviewHint->PowerBubbleExtras, 0.0f);
            }
        }
        if (mode == Gameplay::Mode::Time) WaitForExtraTime.Raise();
        if (PreviewHint) {
            PreviewHint->ExtrasRewardGained();
            SetBubbleText(PreviewHint->PowerBubbleExtras, *count);
        }
        game->Save();
        return;
    }
    // The tag is set only on the video path; a power-up spent above returns before it.
    SetRewardedTag("extras");
    if (!Services::AdMobController::HasRewardedAd()) {
        StartCoroutine(ShowLoadingAdText(ExtrasRVButton, "gameplay"));
        return;
    }
    WaitForExtraTime.Raise();
    ShowRewarded.Raise();
}

// Both parameters are taken by value because the routine goes on after the caller has returned,
// when a reference to a temporary string would no longer be valid.
Engine::Routine UIManager::ShowLoadingAdText(Engine::Ref<Engine::GameObject> reference, std::string screen) {
    Engine::Ref<Engine::GameObject> note = screen == "levelComplete" ? LoadingAdTextLevelEnd
                                           : screen == "levelFail"   ? LoadingAdTextLevelFail
                                           : screen == "gameplay"    ? LoadingAdTextGameplay
                                                                     : Engine::Ref<Engine::GameObject>();
    if (!note || !reference) {
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
            TypeName(), "no video is loaded yet, and there is no \"" + screen + "\" note to say so"));
        co_return;
    }
    // Blocks further taps so that the same button cannot start a second run on this note. Every
    // path past this point must reach the matching call at the end, or the button stays dead.
    SetInteractable(reference, false);
    auto* from = reference->GetComponent<Engine::RectTransform>();
    auto* rect = note->GetComponent<Engine::RectTransform>();
    Engine::RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
    Engine::Transform* t = note->transform();
    if (from != nullptr && parent != nullptr) {
        Engine::Vector2 at = from->LocalToCanvas(from->rect().center());
        // Over a button near the screen's side the note would run off it; it keeps the margin.
        if (const Engine::Canvas* canvas = rect->canvas()) {
            // The centre must stay half the note's width plus the margin from each side. For a
            // note 400 wide on a canvas 1080 wide, half is 248 and x is held between 248 and 832.
            // When the canvas is too narrow for both margins the clamp is skipped, since
            // std::clamp needs its lower bound not to exceed the upper.
            const float half = rect->rect().width * 0.5f + NoteMargin;
            const float width = canvas->size().x;
            if (width >= 2.0f * half) at.x = std::clamp(at.x, half, width - half);
        }
        // The position is set relative to the note's parent, so the canvas point is converted into
        // the parent's space first; z is kept as it was.
        const Engine::Vector2 local = parent->CanvasToLocal(at);
        t->SetLocalPosition({local.x, local.y, t->localPosition().z});
    }
    // The button takes taps again while the note is still shrinking, so a quick second press can
    // find that tween running; it is stopped before the note grows from zero.
    Engine::Tweens::Kill(t);
    t->SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(t, 1.0f, NoteScaleTime);
    // The note is tested and its transform fetched anew on every pass, because the object may be
    // destroyed while the routine waits for the next frame.
    for (int i = 0; i < NoteRiseFrames && note; ++i) {
        Engine::Transform* moving = note->transform();
        const Engine::Vector3 p = moving->localPosition();
        moving->SetLocalPosition({p.x, p.y + NoteRisePerFrame, p.z});
        co_await Engine::NextFrame();
    }
    co_await Engine::WaitForSeconds(NoteHold);
    if (note) Engine::Tweens::Scale(note->transform(), 0.0f, NoteScaleTime);
    // Runs even if the note has gone in the meantime, and does nothing if the button itself has.
    SetInteractable(reference, true);
}

} // namespace Varnet::UserInterface
