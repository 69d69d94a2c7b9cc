#include "ui/UIManager.h"

#include "gameplay/deck/Deck.h"
#include "gameplay/hints/HintUnlocks.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "services/ads/AdMobController.h"

#include <algorithm>
#include <string>

namespace Varnet::UserInterface {

namespace {

constexpr float PopupHideTime = 0.2f;

Engine::CanvasGroup* GroupOf(Engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<Engine::CanvasGroup>() : nullptr;
}

// Screen and popup fades follow real time: a popup over a paused level still has to appear.
void FadeGroup(Engine::GameObject* object, float alpha, float duration) {
    if (Engine::CanvasGroup* group = GroupOf(object))
        Engine::UiTweens::Fade(group, alpha, duration).SetUpdate(true);
}

void SetGroupAlpha(Engine::GameObject* object, float alpha) {
    if (Engine::CanvasGroup* group = GroupOf(object)) {
        Engine::Tweens::Kill(group);
        group->SetAlpha(alpha);
    }
}

int UnlockedInMode(const Save::PlayerData& data) {
    switch (Gameplay::LevelManager::Mode) {
    case Gameplay::Mode::Time:
        return data.LevelsUnlockedChallenge;
    case Gameplay::Mode::Moves:
        return data.LevelsUnlockedMoves;
    case Gameplay::Mode::Relax:
        break;
    }
    return data.LevelsUnlocked;
}

} // namespace

std::string UIManager::TypeName() const {
    return "UIManager";
}

Engine::GameObject* UIManager::ScreenObject(int screenID) const {
    if (screenID < 0 || screenID >= UIScreenCount) return nullptr;
    return Screens[static_cast<std::size_t>(screenID)].Get();
}

Engine::GameObject* UIManager::PopupObject(int screenID) const {
    if (screenID < 0 || screenID >= UIPopupScreenCount) return nullptr;
    return PopupScreens[static_cast<std::size_t>(screenID)].Get();
}

void UIManager::Awake() {
    if (Engine::GameObject* menu = ScreenObject(static_cast<int>(UIScreen::MainMenu))) menu->SetActive(false);
}

void UIManager::OnEnable() {
    if (!LevelManager) LevelManager = Engine::FindObjectOfType<Gameplay::LevelManager>();
    if (!DeckSpriteGroup)
        if (auto* deck = Engine::FindObjectOfType<Gameplay::Deck>()) DeckSpriteGroup = deck->SpriteGroup;
    _LevelStart = Gameplay::LevelManager::LevelStart.Subscribe([this](int id) { LevelStart(id); });
    _LevelFail = Gameplay::LevelManager::LevelFail.Subscribe([this] { LevelFail(); });
    _LevelComplete = Gameplay::LevelManager::LevelComplete.Subscribe([this](int id) { LevelComplete(id); });
    using Ads = Services::AdMobController;
    _LoadingInterstitial =
        Ads::LoadingInterstitial.Subscribe([this](float delay) { LoadingInterstitial(delay); });
    _InterstitialOpened = Ads::InterstitialOpened.Subscribe([this] { InterstitialOpened(); });
    _InterstitialClosed =
        Ads::InterstitialClosed.Subscribe([this](NextAction next) { InterstitialClosed(next); });
    _PopupInterstitialClosed = Ads::PopupInterstitialClosed.Subscribe(
        [this](NextPopupAction next) { PopupInterstitialClosed(next); });
}

void UIManager::OnDisable() {
    _LevelStart.Reset();
    _LevelFail.Reset();
    _LevelComplete.Reset();
    _LoadingInterstitial.Reset();
    _InterstitialOpened.Reset();
    _InterstitialClosed.Reset();
    _PopupInterstitialClosed.Reset();
}

void UIManager::Start() {
    DelayedCallsManager = std::make_unique<Utils::Executer>(this);
    LevelNonDefaultState = false;
    StopTimer = false;
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::HAS_ASKED_FOR_REVIEW_CONSENT_THIS_SESSION, 0);

    if (const std::optional<LaunchLevel> request = LaunchRequest.Get()) {
        LaunchRequest = std::nullopt;
        PlayLaunchLevel(*request);
        return;
    }
    Save::Game* game = Utils::Persistent::Game();
    const bool firstLaunch = Engine::PlayerPrefs::GetInt(Save::PrefConsts::SESSION, 0) < 2;
    const bool hasMenu = ScreenObject(static_cast<int>(UIScreen::MainMenu)) != nullptr;
    if (!firstLaunch && hasMenu && game != nullptr && !game->Data.LBWasPlayerInTop3) {
        Show(UIScreen::MainMenu);
        return;
    }
    // The first launch goes straight into the newest Relax level. Until the menus exist every
    // launch does, and a player who has finished the pack gets its last level rather than nothing.
    Gameplay::LevelManager::Mode = Gameplay::Mode::Relax;
    int newest = game != nullptr ? game->Data.LevelsUnlocked : 1;
    if (!hasMenu && LevelManager && !LevelManager->Levels().empty())
        newest = std::min(newest, static_cast<int>(LevelManager->Levels().size()));
    Show(UIScreen::Gameplay);
    OnClickLevelButton(newest - 1);
}

// Straight to the board: no menu, no lock, no interstitial in between.
void UIManager::PlayLaunchLevel(const LaunchLevel& request) {
    Gameplay::LevelManager::Mode = request.Mode;
    int index = 0;
    if (request.LevelIndex) {
        index = *request.LevelIndex;
    } else if (const Save::Game* game = Utils::Persistent::Game()) {
        index = UnlockedInMode(game->Data) - 1;
        // A mode whose every level is done offers its last one.
        if (LevelManager && !LevelManager->Levels().empty())
            index = std::min(index, static_cast<int>(LevelManager->Levels().size()) - 1);
    }
    ConstructLevelID = index;
    OnClickButton(index);
}

void UIManager::Update() {
    // Under a full-screen advert the back key is the advert's, never a way out of the level.
    if (Engine::Input::GetBackKeyDown() && !Services::AdMobController::FullScreenAdShowing) BackButton();
}

Engine::Routine UIManager::ShowScreen(int screenID, float delay, float transitionTime) {
    if (delay > 0.0f) co_await Engine::WaitForSecondsRealtime(delay);
    CurrentScreen = static_cast<UIScreen>(screenID);
    if (CurrentScreen != UIScreen::Gameplay) FadeDeck(transitionTime);
    for (int i = 0; i < UIScreenCount; ++i) {
        Engine::GameObject* other = ScreenObject(i);
        if (i == screenID || other == nullptr || !other->activeSelf()) continue;
        FadeGroup(other, 0.0f, transitionTime);
        Engine::Ref<Engine::GameObject> handle = other;
        DelayedCallsManager->DelayExecute(transitionTime,
                                          [handle](const Utils::Executer::Parameters&) {
                                              if (handle) handle->SetActive(false);
                                          },
                                          {});
    }
    if (Engine::GameObject* target = ScreenObject(screenID)) {
        SetGroupAlpha(target, 0.0f);
        target->SetActive(true);
        FadeGroup(target, 1.0f, transitionTime);
    }
    if (CurrentScreen == UIScreen::Gameplay) {
        ShowBanner.Raise();
        FadeDeck(transitionTime);
    } else {
        HideBanner.Raise();
    }
    OnScreenChange.Raise(CurrentScreen);
}

Engine::Routine UIManager::ShowPopupScreen(int screenID, float delay, float transitionTime) {
    if (delay > 0.0f) co_await Engine::WaitForSecondsRealtime(delay);
    // One popup after the other, so the new one appears only once every other has faded.
    for (int i = 0; i < UIPopupScreenCount; ++i) {
        Engine::Ref<Engine::GameObject> other = PopupObject(i);
        if (i == screenID || !other || !other->activeSelf()) continue;
        FadeGroup(other.Get(), 0.0f, transitionTime);
        co_await Engine::WaitForSecondsRealtime(transitionTime);
        if (other) SetGroupAlpha(other.Get(), 0.0f);
    }
    if (Engine::GameObject* target = PopupObject(screenID)) {
        SetGroupAlpha(target, 0.0f);
        target->SetActive(true);
        FadeGroup(target, 1.0f, transitionTime);
    }
    HideBanner.Raise();
    // By the flow last recorded, not by the popup shown: a popup opened after a failed level
    // offers the skip again. The leaderboard's scroll to the player comes with the leaderboard.
    if (CurrentPopupScreen == UIPopupScreen::LevelFail)
        ShowSkipLevelButton.Raise();
    else if (CurrentPopupScreen == UIPopupScreen::LevelEnd)
        ShowRVAdButton.Raise();
}

Engine::Routine UIManager::HideScreen(int screenID, float delay, float transitionTime) {
    if (delay > 0.0f) co_await Engine::WaitForSecondsRealtime(delay);
    Engine::Ref<Engine::GameObject> popup = PopupObject(screenID);
    if (!popup || !popup->activeSelf()) co_return;
    FadeGroup(popup.Get(), 0.0f, transitionTime);
    co_await Engine::WaitForSecondsRealtime(transitionTime);
    if (popup) popup->SetActive(false);
}

Engine::Routine UIManager::HideScreens(float delay) {
    if (delay < 0.0f)
        co_await Engine::NextFrame{};
    else if (delay > 0.0f)
        co_await Engine::WaitForSecondsRealtime(delay);
    for (int i = 0; i < UIPopupScreenCount; ++i)
        StartCoroutine(HideScreen(i, 0.0f, PopupHideTime));
}

// Without an advertising layer in the scene nobody answers the request; the hand-over then
// follows at once, as it does when no interstitial is due.
Engine::Routine UIManager::ShowInterstitialAd(float delay, NextAction nextAction) {
    if (delay > 0.0f) co_await Engine::WaitForSecondsRealtime(delay);
    if (ShowInterstitial.HasSubscribers())
        ShowInterstitial.Raise(nextAction);
    else
        InterstitialClosed(nextAction);
}

Engine::Routine UIManager::ShowPopupInterstitialAd(float delay, NextPopupAction nextAction) {
    if (delay > 0.0f) co_await Engine::WaitForSecondsRealtime(delay);
    if (ShowPopupInterstitial.HasSubscribers())
        ShowPopupInterstitial.Raise(nextAction);
    else
        PopupInterstitialClosed(nextAction);
}

void UIManager::LoadingInterstitial(float windowDelay) {
    StartCoroutine(ShowPopupScreen(static_cast<int>(UIPopupScreen::AdBreak), 0.0f, 0.01f));
    StartCoroutine(HideScreens(windowDelay - 0.1f));
}

void UIManager::InterstitialOpened() {
    StartCoroutine(HideScreen(static_cast<int>(UIPopupScreen::AdBreak), 0.0f, 0.01f));
}

void UIManager::InterstitialClosed(NextAction nextAction) {
    switch (nextAction) {
    case NextAction::LevelStart:
        OnClickButton(ConstructLevelID);
        break;
    case NextAction::LevelScreen:
        LeaveForLevelSelection();
        break;
    case NextAction::None:
        break;
    }
}

void UIManager::PopupInterstitialClosed(NextPopupAction nextAction) {
    switch (nextAction) {
    case NextPopupAction::NextLevel: {
        const float wait = Utils::Persistent::GameData()->LevelCompleteAnimationTime + 0.1f;
        InvokeId = DelayedCallsManager->DelayExecute(
            wait, [this](const Utils::Executer::Parameters&) { OnClickNext(); }, {});
        break;
    }
    case NextPopupAction::LevelEnd:
        Show(UIPopupScreen::LevelEnd);
        break;
    case NextPopupAction::LevelFail:
        Show(UIPopupScreen::LevelFail);
        break;
    case NextPopupAction::Setting:
        Show(UIPopupScreen::Setting);
        break;
    case NextPopupAction::ModeLockScreen:
        Show(UIPopupScreen::ModeLockScreen);
        break;
    case NextPopupAction::ModeUnlockedScreen:
        Show(UIPopupScreen::ModeUnlockedScreen);
        break;
    case NextPopupAction::None:
        break;
    }
}

void UIManager::OnClickLevelButton(int levelID) {
    ConstructLevelID = levelID;
    if (Utils::Persistent::GameData()->IALevelSelectionPlacement) {
        StartCoroutine(ShowInterstitialAd(0.0f, NextAction::LevelStart));
        return;
    }
    OnClickButton(levelID);
}

void UIManager::OnClickButton(int levelID) {
    Show(UIScreen::Gameplay);
    if (LevelManager) LevelManager->StartCoroutine(LevelManager->ConstructLevel(levelID));
}

void UIManager::LeaveForLevelSelection() {
    Menu.Raise();
    LevelBack.Raise(CurrentLevel);
    Show(UIScreen::LevelSelection);
}

void UIManager::BackButton() {
    const bool timed = Gameplay::LevelManager::Mode != Gameplay::Mode::Relax;
    if (timed && CurrentScreen == UIScreen::Gameplay && LevelNonDefaultState) {
        if (PopupObject(static_cast<int>(UIPopupScreen::LevelQuitConfirmation)) == nullptr) return;
        Show(UIPopupScreen::LevelQuitConfirmation);
        StopTimer = true;
        return;
    }
    // Where back leads must exist; until it does the player simply stays where they are.
    const bool canLeave = CurrentScreen == UIScreen::Gameplay
                              ? ScreenObject(static_cast<int>(UIScreen::LevelSelection)) != nullptr
                          : CurrentScreen == UIScreen::LevelSelection
                              ? ScreenObject(static_cast<int>(UIScreen::MainMenu)) != nullptr
                              : PopupObject(static_cast<int>(UIPopupScreen::Exit)) != nullptr;
    if (!canLeave) return;

    BackButtonClicked.Raise();
    HideChallengeTimer.Raise();
    HideDeck.Raise(0);
    BackButtonPressed = true;
    switch (CurrentScreen) {
    case UIScreen::Gameplay:
        if (Utils::Persistent::GameData()->IABackButtonPlacement) {
            StartCoroutine(HideScreens(0.0f));
            StartCoroutine(ShowInterstitialAd(0.0f, NextAction::LevelScreen));
        } else {
            LeaveForLevelSelection();
        }
        break;
    case UIScreen::LevelSelection:
        Show(UIScreen::MainMenu);
        break;
    case UIScreen::MainMenu:
        Show(UIPopupScreen::Exit);
        break;
    }
}

void UIManager::OnClickNext() {
    const int levels = LevelManager ? static_cast<int>(LevelManager->Levels().size()) : 0;
    const Save::Game* game = Utils::Persistent::Game();
    const int unlocked = game != nullptr ? UnlockedInMode(game->Data) : 1;
    // Completing level n unlocks n + 1, so the pack is done once the count passes its size; at
    // the size itself the last level is open and still to be played.
    if (unlocked > levels || CurrentLevel >= levels) {
        Show(UIScreen::LevelSelection);
        return;
    }
    OnClickButton(CurrentLevel);
}

void UIManager::LevelStart(int levelID) {
    CurrentLevel = levelID;
    if (MovesModeGO) MovesModeGO->SetActive(Gameplay::LevelManager::Mode == Gameplay::Mode::Moves);
}

// The review request that may come first needs the level number; it comes with the review prompt.
void UIManager::LevelComplete(int /*levelID*/) {
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    if (mode != Gameplay::Mode::Relax) CurrentPopupScreen = UIPopupScreen::LevelEnd;
    ConstructLevelID += 1;
    LevelNonDefaultState = false;
    if (MovesPlayed && LevelManager)
        MovesPlayed->SetText("MOVES PLAYED " + std::to_string(LevelManager->MovesPlayed));
    if (LevelNo && LevelManager) LevelNo->SetText("LEVEL " + std::to_string(LevelManager->CurrentLevel + 1));
    FadeDeck(TransitionTime);
    if (mode != Gameplay::Mode::Relax)
        StartCoroutine(ShowPopupInterstitialAd(0.0f, NextPopupAction::LevelEnd));
    else
        StartCoroutine(ShowPopupInterstitialAd(0.0f, NextPopupAction::NextLevel));
}

void UIManager::LevelFail() {
    LevelNonDefaultState = false;
    CurrentPopupScreen = UIPopupScreen::LevelFail;
    if (RetryButtonText)
        RetryButtonText->SetText(Gameplay::LevelManager::Mode == Gameplay::Mode::Moves ? "Extra Moves"
                                                                                       : "Extra Time");
}

void UIManager::Show(UIScreen screen) {
    StartCoroutine(ShowScreen(static_cast<int>(screen), 0.0f, TransitionTime));
}

void UIManager::Show(UIPopupScreen popup) {
    StartCoroutine(ShowPopupScreen(static_cast<int>(popup), 0.0f, TransitionTime));
}

void UIManager::FadeDeck(float transitionTime) {
    if (DeckSpriteGroup) DeckSpriteGroup->DOFade(1.0f, transitionTime, false);
}

// --- hint and extras buttons ---------------------------------------------------------------

namespace {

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

} // namespace

void UIManager::OnClickShowHintButton() {
    SetRewardedTag("hint");
    if (!PreviewHint) PreviewHint = Engine::FindObjectOfType<Gameplay::PreviewHint>();
    Save::Game* game = Utils::Persistent::Game();
    const int level = LevelManager ? LevelManager->CurrentLevel : -1;
    if (game != nullptr &&
        Gameplay::HintUnlocks::IsUnlocked(game->Data, Gameplay::LevelManager::Mode, level)) {
        ShowLevelHint.Raise();
        SetRewardedTag("");
        return;
    }
    if (game != nullptr && game->Data.PowerUpHint > 0) {
        Save::PlayerData& data = game->Data;
        data.PowerUpHint -= 1;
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
    SetRewardedTag("extras");
    if (!Services::AdMobController::HasRewardedAd()) {
        StartCoroutine(ShowLoadingAdText(ExtrasRVButton, "gameplay"));
        return;
    }
    WaitForExtraTime.Raise();
    ShowRewarded.Raise();
}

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
    SetInteractable(reference, false);
    auto* from = reference->GetComponent<Engine::RectTransform>();
    auto* rect = note->GetComponent<Engine::RectTransform>();
    Engine::RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
    Engine::Transform* t = note->transform();
    if (from != nullptr && parent != nullptr) {
        Engine::Vector2 at = from->LocalToCanvas(from->rect().center());
        // Over a button near the screen's side the note would run off it; it keeps the margin.
        if (const Engine::Canvas* canvas = rect->canvas()) {
            const float half = rect->rect().width * 0.5f + NoteMargin;
            const float width = canvas->size().x;
            if (width >= 2.0f * half) at.x = std::clamp(at.x, half, width - half);
        }
        const Engine::Vector2 local = parent->CanvasToLocal(at);
        t->SetLocalPosition({local.x, local.y, t->localPosition().z});
    }
    Engine::Tweens::Kill(t);
    t->SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(t, 1.0f, NoteScaleTime);
    for (int i = 0; i < NoteRiseFrames && note; ++i) {
        Engine::Transform* moving = note->transform();
        const Engine::Vector3 p = moving->localPosition();
        moving->SetLocalPosition({p.x, p.y + NoteRisePerFrame, p.z});
        co_await Engine::NextFrame();
    }
    co_await Engine::WaitForSeconds(NoteHold);
    if (note) Engine::Tweens::Scale(note->transform(), 0.0f, NoteScaleTime);
    SetInteractable(reference, true);
}

} // namespace Varnet::UserInterface
