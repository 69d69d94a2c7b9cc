#include "ui/UIManager.h"

#include "gameplay/deck/Deck.h"
#include "gameplay/hints/HintController.h"
#include "gameplay/hints/HintUnlocks.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ModeProgress.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "services/RemoteConfigController.h"
#include "services/ads/AdMobController.h"
#include "ui/ChestManager.h"
#include "ui/ChestStarsProgress.h"
#include "ui/LeaderBoard.h"
#include "ui/LevelSelection.h"

#include <algorithm>
#include <string>

namespace Varnet::UserInterface {

namespace {

constexpr float PopupHideTime = 0.2f;
// The popup list keeps this index free so that the others keep their places.
constexpr int FreePopupSlot = 8;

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

// A popup faded out under a newer one stays active; it must not keep catching the touches meant
// for the popup now on top (it may be drawn above it).
void SetTouchable(Engine::GameObject* object, bool on) {
    if (Engine::CanvasGroup* group = GroupOf(object)) {
        group->SetBlocksRaycasts(on);
        group->SetInteractable(on);
    }
}

// Every wait of the screen manager, a zero or negative one included, resumes on a later frame.
Engine::WaitForSecondsRealtime Wait(float seconds) {
    return Engine::WaitForSecondsRealtime(std::max(seconds, 0.0f));
}

} // namespace

std::string UIManager::TypeName() const {
    return "UIManager";
}

bool UIManager::ValidScreen(int screenID, const char* operation) const {
    if (screenID >= 0 && screenID < UIScreenCount) return true;
    Engine::Debug::LogWarning("UIManager: " + std::string(operation) + ": no screen " +
                              std::to_string(screenID));
    return false;
}

bool UIManager::ValidPopup(int screenID, const char* operation) const {
    if (screenID >= 0 && screenID < UIPopupScreenCount && screenID != FreePopupSlot) return true;
    Engine::Debug::LogWarning("UIManager: " + std::string(operation) + ": no popup " +
                              std::to_string(screenID));
    return false;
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
    if (!LevelSelection) LevelSelection = Engine::FindObjectOfType<UserInterface::LevelSelection>(true);
    if (!ChestStarsProgress)
        ChestStarsProgress = Engine::FindObjectOfType<UserInterface::ChestStarsProgress>(true);
    if (!LeaderBoard) LeaderBoard = Engine::FindObjectOfType<UserInterface::LeaderBoard>(true);
    if (!ChestManager) ChestManager = Engine::FindObjectOfType<UserInterface::ChestManager>(true);
    if (!HintController) HintController = Engine::FindObjectOfType<Gameplay::HintController>(true);
    if (!Game) Game = Engine::FindObjectOfType<Save::Game>();
    using Ads = Services::AdMobController;
    _LoadingInterstitial =
        Ads::LoadingInterstitial.Subscribe([this](float delay) { LoadingInterstitial(delay); });
    _InterstitialOpened = Ads::InterstitialOpened.Subscribe([this] { InterstitialOpened(); });
    _InterstitialClosed =
        Ads::InterstitialClosed.Subscribe([this](NextAction next) { InterstitialClosed(next); });
    _PopupInterstitialClosed = Ads::PopupInterstitialClosed.Subscribe(
        [this](NextPopupAction next) { PopupInterstitialClosed(next); });
    SubscribeFlows();
}

void UIManager::OnDisable() {
    _LoadingInterstitial.Reset();
    _InterstitialOpened.Reset();
    _InterstitialClosed.Reset();
    _PopupInterstitialClosed.Reset();
    UnsubscribeFlows();
}

void UIManager::Start() {
    for (const Engine::Ref<Engine::GameObject>& note :
         {LoadingAdTextGameplay, LoadingAdTextLevelEnd, LoadingAdTextLevelFail})
        if (note) note->transform()->SetLocalScale(Engine::Vector3::Zero());
    if (!DelayedCallsManager) DelayedCallsManager = std::make_unique<Utils::Executer>(this);
    LevelNonDefaultState = false;
    StopTimer = false;
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::HAS_ASKED_FOR_REVIEW_CONSENT_THIS_SESSION, 0);
    // Last week's ranking is settled before the first screen is chosen, so a top-three finish is
    // rewarded on this very launch.
    if (LeaderBoard) LeaderBoard->InitializeLB();

    const std::optional<ScreenName> show = ShowAtLaunch.Get();
    ShowAtLaunch = std::nullopt;
    if (show && !show->Popup && show->Index != static_cast<int>(UIScreen::Gameplay)) {
        StartCoroutine(ShowScreen(show->Index, 0.0f, TransitionTime));
        return;
    }
    ChooseFirstScreen();
    if (show && show->Popup) StartCoroutine(ShowPopupScreen(show->Index, 0.0f, TransitionTime));
}

void UIManager::ChooseFirstScreen() {
    if (const std::optional<LaunchLevel> request = LaunchRequest.Get()) {
        LaunchRequest = std::nullopt;
        PlayLaunchLevel(*request);
        return;
    }
    Save::Game* game = Utils::Persistent::Game();
    const bool firstLaunch = Engine::PlayerPrefs::GetInt(Save::PrefConsts::SESSION, 0) < 2;
    const bool hasMenu = ScreenObject(static_cast<int>(UIScreen::MainMenu)) != nullptr;
    if (!firstLaunch && hasMenu) {
        if (game == nullptr || !game->Data.LBWasPlayerInTop3) {
            Show(UIScreen::MainMenu);
            return;
        }
        // The chest shows the menu once it is dismissed; the reward is taken once, so a later
        // launch goes straight to the menu (saved with the next save).
        if (ChestManager)
            ChestManager->ShowLBChest();
        else
            Show(UIScreen::MainMenu);
        game->Data.LBWasPlayerInTop3 = false;
        game->Data.LBPlayerRank = 0;
        return;
    }
    // The first launch goes straight into the newest Relax level; so does every launch of a scene
    // without a menu. A player who has finished the pack gets its last level rather than nothing.
    Gameplay::LevelManager::Mode = Gameplay::Mode::Relax;
    int newest = game != nullptr ? game->Data.LevelsUnlocked : 1;
    if (LevelManager && !LevelManager->Levels().empty())
        newest = std::min(newest, static_cast<int>(LevelManager->Levels().size()));
    Show(UIScreen::Gameplay);
    OnClickLevelButton(std::max(newest, 1) - 1);
}

// Straight to the board: no menu, no lock, no interstitial in between.
void UIManager::PlayLaunchLevel(const LaunchLevel& request) {
    Gameplay::LevelManager::Mode = request.Mode;
    int index = 0;
    if (request.LevelIndex) {
        index = *request.LevelIndex;
    } else if (const Save::Game* game = Utils::Persistent::Game()) {
        index = Gameplay::ModeProgress::UnlockedLevels(game->Data, Gameplay::LevelManager::Mode) - 1;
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
    if (!ValidScreen(screenID, "ShowScreen")) co_return;
    co_await Wait(delay);
    // A screen the scene does not have leaves the player where they are, rather than on nothing.
    Engine::GameObject* target = ScreenObject(screenID);
    if (target == nullptr) {
        Engine::Debug::LogWarning("UIManager: ShowScreen: the scene has no screen " +
                                  std::to_string(screenID));
        co_return;
    }
    if (!DelayedCallsManager) DelayedCallsManager = std::make_unique<Utils::Executer>(this);
    CurrentScreen = static_cast<UIScreen>(screenID);
    if (CurrentScreen != UIScreen::Gameplay) FadeDeck(transitionTime);
    for (int i = 0; i < UIScreenCount; ++i) {
        Engine::GameObject* other = ScreenObject(i);
        if (i == screenID || other == nullptr || !other->activeSelf()) continue;
        FadeGroup(other, 0.0f, transitionTime);
        Engine::Ref<Engine::GameObject> handle = other;
        Engine::Ref<UIManager> self = this;
        // Shown again meanwhile (a quick way back), the screen stays.
        DelayedCallsManager->DelayExecute(transitionTime,
                                          [handle, self, i](const Utils::Executer::Parameters&) {
                                              if (handle && self &&
                                                  static_cast<int>(self->CurrentScreen) != i)
                                                  handle->SetActive(false);
                                          },
                                          {});
    }
    SetGroupAlpha(target, 0.0f);
    target->SetActive(true);
    FadeGroup(target, 1.0f, transitionTime);
    if (CurrentScreen == UIScreen::Gameplay) {
        ShowBanner.Raise();
        FadeDeck(transitionTime);
    } else {
        HideBanner.Raise();
    }
    OnScreenChange.Raise(CurrentScreen);
}

Engine::Routine UIManager::ShowPopupScreen(int screenID, float delay, float transitionTime) {
    if (!ValidPopup(screenID, "ShowPopupScreen")) co_return;
    co_await Wait(delay);
    const int order = ++_PopupRequests;
    // A popup the scene does not have yet still counts as the flow's step: the others give way
    // and the flow's events are raised.
    Engine::Ref<Engine::GameObject> target = PopupObject(screenID);
    const bool exists = static_cast<bool>(target);
    // One popup after the other, so the new one appears only once every other has faded.
    for (int i = 0; i < UIPopupScreenCount; ++i) {
        Engine::Ref<Engine::GameObject> other = PopupObject(i);
        if (i == screenID || !other || !other->activeSelf()) continue;
        SetTouchable(other.Get(), false);
        FadeGroup(other.Get(), 0.0f, transitionTime);
        co_await Wait(transitionTime);
        if (other) SetGroupAlpha(other.Get(), 0.0f);
    }
    // A later request that has already acted (another popup shown, or every popup hidden) wins.
    if (_PopupActed > order || (exists && !target)) co_return;
    _PopupActed = order;
    if (target) {
        ++_PopupGeneration[static_cast<std::size_t>(screenID)];
        _ShownPopup = screenID;
        SetGroupAlpha(target.Get(), 0.0f);
        SetTouchable(target.Get(), true);
        target->SetActive(true);
        FadeGroup(target.Get(), 1.0f, transitionTime);
    }
    HideBanner.Raise();
    // By the flow last recorded, not by the popup shown: a popup opened after a failed level
    // offers the skip again.
    if (CurrentPopupScreen == UIPopupScreen::LeaderBoard) {
        if (LeaderBoard) LeaderBoard->SnapToPlayer();
    } else if (CurrentPopupScreen == UIPopupScreen::LevelFail) {
        ShowSkipLevelButton.Raise();
    } else if (CurrentPopupScreen == UIPopupScreen::LevelEnd) {
        ShowRVAdButton.Raise();
    }
}

Engine::Routine UIManager::HideScreen(int screenID, float delay, float transitionTime) {
    if (!ValidPopup(screenID, "HideScreen")) co_return;
    co_await Wait(delay);
    co_await FadeOutPopup(screenID, transitionTime);
}

Engine::Routine UIManager::FadeOutPopup(int screenID, float transitionTime) {
    Engine::Ref<Engine::GameObject> popup = PopupObject(screenID);
    if (!popup || !popup->activeSelf()) co_return;
    const auto index = static_cast<std::size_t>(screenID);
    const int generation = ++_PopupGeneration[index];
    // A popup on its way out takes no more taps.
    SetTouchable(popup.Get(), false);
    FadeGroup(popup.Get(), 0.0f, transitionTime);
    co_await Wait(transitionTime);
    // Shown again while it faded: the later show wins and the popup stays.
    if (!popup || _PopupGeneration[index] != generation) co_return;
    popup->SetActive(false);
    if (_ShownPopup == screenID) _ShownPopup.reset();
}

// The wait is the only one: a zero or negative delay starts every fade on the next frame.
Engine::Routine UIManager::HideScreens(float delay) {
    co_await Wait(delay);
    _PopupActed = ++_PopupRequests;
    for (int i = 0; i < UIPopupScreenCount; ++i)
        StartCoroutine(FadeOutPopup(i, PopupHideTime));
}

// Without an advertising layer in the scene nobody answers the request; the hand-over then
// follows at once, as it does when no interstitial is due.
Engine::Routine UIManager::ShowInterstitialAd(float delay, NextAction nextAction) {
    co_await Wait(delay);
    if (ShowInterstitial.HasSubscribers())
        ShowInterstitial.Raise(nextAction);
    else
        InterstitialClosed(nextAction);
}

Engine::Routine UIManager::ShowPopupInterstitialAd(float delay, NextPopupAction nextAction) {
    co_await Wait(delay);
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
        StartCoroutine(ShowLevelEndPopup());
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

// The star chest's sequence runs inside the popup, so it starts once the popup is up (or when the
// scene has no such popup, so the sequence can decide for itself).
Engine::Routine UIManager::ShowLevelEndPopup() {
    co_await ShowPopupScreen(static_cast<int>(UIPopupScreen::LevelEnd), 0.0f, TransitionTime);
    const Engine::GameObject* popup = PopupObject(static_cast<int>(UIPopupScreen::LevelEnd));
    if (ChestStarsProgress && (popup == nullptr || popup->activeSelf()))
        ChestStarsProgress->CheckChestStarsProgress();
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

void UIManager::RestorePopup(UIPopupScreen popup) {
    const int screenID = static_cast<int>(popup);
    Engine::GameObject* object = PopupObject(screenID);
    if (object == nullptr || !object->activeSelf()) return;
    ++_PopupGeneration[static_cast<std::size_t>(screenID)];
    _ShownPopup = screenID;
    SetGroupAlpha(object, 1.0f);
    SetTouchable(object, true);
}

std::optional<UIPopupScreen> UIManager::ShownPopup() const {
    if (!_ShownPopup) return std::nullopt;
    const Engine::GameObject* popup = PopupObject(*_ShownPopup);
    if (popup == nullptr || !popup->activeSelf()) return std::nullopt;
    return static_cast<UIPopupScreen>(*_ShownPopup);
}

// Back does what the popup's own close or "no" control does. The popups that close only through
// their choices (the level's end and failure, the chests, the advert break) keep it to those.
bool UIManager::BackOnPopup(UIPopupScreen popup) {
    switch (popup) {
    case UIPopupScreen::Exit:
        // Asked again: the same confirmation fades in once more.
        Show(UIPopupScreen::Exit);
        return true;
    case UIPopupScreen::Setting:
    case UIPopupScreen::ModeLockScreen:
    case UIPopupScreen::LevelQuitConfirmation:
        OnClickHidePopup();
        return true;
    case UIPopupScreen::LeaderBoard:
        // Inside the level-complete sequence the board has no close control.
        if (LevelCompleteLB) return false;
        OnClickHideLeaderBoard();
        return true;
    case UIPopupScreen::RateUs:
        OnClickRateUsNo();
        return true;
    case UIPopupScreen::ModeUnlockedScreen:
        OnClickPlayTimeModeNo();
        return true;
    default:
        return false;
    }
}

void UIManager::BackButton() {
    if (const std::optional<UIPopupScreen> popup = ShownPopup()) {
        BackOnPopup(*popup);
        return;
    }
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

void UIManager::OnClickSetting() {
    Show(UIPopupScreen::Setting);
}

void UIManager::OnClickLeaderBoard() {
    CurrentPopupScreen = UIPopupScreen::LeaderBoard;
    if (BackgroundGO) {
        if (auto* image = BackgroundGO->GetComponent<Engine::Image>()) {
            Engine::Tweens::Kill(image);
            Engine::Color c = image->color();
            c.a = 0.0f;
            image->SetColor(c);
            Engine::UiTweens::Fade(image, 0.8f, 0.2f).SetUpdate(true);
        }
        BackgroundGO->transform()->SetLocalScale(Engine::Vector3::One());
    }
    LevelCompleteLB = false;
    if (LeaderBoard) {
        LeaderBoard->LBScroll = true;
        LeaderBoard->DisplayLB();
    }
    Show(UIPopupScreen::LeaderBoard);
    if (LBCloseButton) LBCloseButton->transform()->SetLocalScale(Engine::Vector3::One());
    if (LeaderBoard) LeaderBoard->ShowingLB = true;
}

void UIManager::OnClickHideLeaderBoard() {
    if (LBCloseButton) LBCloseButton->transform()->SetLocalScale(Engine::Vector3::Zero());
    if (LeaderBoard) LeaderBoard->ShowingLB = false;
    StopTimer = false;
    StartCoroutine(HideScreens(0.0f));
    if (BackgroundGO) {
        if (auto* image = BackgroundGO->GetComponent<Engine::Image>())
            Engine::UiTweens::Fade(image, 0.0f, 0.2f).SetUpdate(true);
        BackgroundGO->transform()->SetLocalScale(Engine::Vector3::Zero());
    }
}

void UIManager::OnClickHidePopup() {
    StopTimer = false;
    StartCoroutine(HideScreens(0.0f));
}

void UIManager::OnClickExit() {
    Engine::Application::Quit();
}

// The caller has already written the popup's texts for the mode asked about.
void UIManager::ModeLockScreen(const std::string& /*modeSelected*/) {
    Show(UIPopupScreen::ModeLockScreen);
}

void UIManager::OnClickRestart(int /*LevelID*/) {
    HideChallengeTimer.Raise();
    LevelRestarted.Raise();
    LevelNonDefaultState = false;
    const auto settings = Utils::Persistent::GameData();
    const auto* remote = Engine::FindObjectOfType<Services::RemoteConfigController>();
    const bool remoteSays = remote != nullptr && remote->ResetButtonPlacement().value_or(false);
    if (settings->IsRemote && settings->IAResetButtonPlacement && remoteSays) {
        StartCoroutine(ShowInterstitialAd(0.0f, NextAction::LevelStart));
        return;
    }
    if (LevelManager) OnClickButton(LevelManager->CurrentLevel);
}

void UIManager::OnClickQuitTimeModeLevelYes() {
    BackButtonClicked.Raise();
    HideChallengeTimer.Raise();
    HideDeck.Raise(0);
    BackButtonPressed = true;
    if (Utils::Persistent::GameData()->IABackButtonPlacement)
        StartCoroutine(ShowInterstitialAd(0.0f, NextAction::LevelScreen));
    else
        LeaveForLevelSelection();
    LevelNonDefaultState = false;
    StopTimer = false;
    StartCoroutine(HideScreens(0.0f));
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

} // namespace Varnet::UserInterface
