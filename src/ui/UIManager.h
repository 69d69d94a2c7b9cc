#pragma once

#include "gameplay/level/ScreenEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneStatic.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Text.h"
#include "services/GooglePlayReview.h"
#include "services/ads/AdRequests.h"
#include "services/ads/NextAction.h"
#include "services/ads/NextPopupAction.h"
#include "ui/LaunchLevel.h"
#include "ui/ScreenNames.h"
#include "ui/UIPopupScreen.h"
#include "ui/UIScreen.h"
#include "utils/Executer.h"
#include "utils/InvokeId.h"
#include "utils/SpriteGroup.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace Varnet::Gameplay {
class LevelManager;
class PreviewHint;
class HintController;
} // namespace Varnet::Gameplay

namespace Varnet::Save {
class Game;
}

namespace Varnet::UserInterface {

class LevelSelection;
class ChestStarsProgress;
class LeaderBoard;
class ChestManager;

// The advertising layer hands these back; they are the screen manager's words.
using Services::NextAction;
using Services::NextPopupAction;

// Decides which full screen shows, which popup is on top and what follows an interstitial; every
// navigation control ends in one of its operations. The screens and popups are scene objects
// given by the scene; a screen the scene does not have yet is skipped, so a navigation that would
// lead to it leaves the player where they are.
class UIManager : public Engine::Component {
public:
    UIScreen CurrentScreen = UIScreen::Gameplay;
    UIPopupScreen CurrentPopupScreen = UIPopupScreen::AdBreak;
    int ConstructLevelID = 0; // zero-based index of the level the next level-start action builds
    int CurrentLevel = 0;     // one-based number of the level last started
    float TransitionTime = 0.25f;
    std::array<Engine::Ref<Engine::GameObject>, UIScreenCount> Screens;
    std::array<Engine::Ref<Engine::GameObject>, UIPopupScreenCount> PopupScreens;
    // The leaderboard popup shows inside the level-complete sequence, not opened from the menu.
    bool LevelCompleteLB = false;
    Engine::Ref<Engine::GameObject> MovesModeGO;
    // The leaderboard's close control (collapsed inside the level-complete sequence) and the
    // backdrop dimmed behind it.
    Engine::Ref<Engine::GameObject> LBCloseButton, BackgroundGO;
    // Texts of the level-end, level-fail and mode-unlocked popups, written by the level flows.
    Engine::Ref<Engine::Text> LevelNo, MovesPlayed, RetryButtonText;
    Engine::Ref<Engine::Text> Title, LineDescription1, LineDescription2;
    Engine::Ref<Utils::SpriteGroup> DeckSpriteGroup; // the tray's sprites, faded as one
    // Looked up in the scene when enabled, each only if not set; any may be missing in a test scene.
    Engine::Ref<Gameplay::LevelManager> LevelManager;
    Engine::Ref<UserInterface::LevelSelection> LevelSelection;
    Engine::Ref<UserInterface::ChestStarsProgress> ChestStarsProgress;
    Engine::Ref<UserInterface::LeaderBoard> LeaderBoard;
    Engine::Ref<UserInterface::ChestManager> ChestManager;
    Engine::Ref<Gameplay::HintController> HintController;
    Engine::Ref<Save::Game> Game;
    std::optional<Utils::InvokeId> InvokeId; // the pending delayed OnClickNext
    std::unique_ptr<Utils::Executer> DelayedCallsManager;
    // The hint and extras buttons of the gameplay screen (the hint button carries the preview),
    // and the notes that rise from a button when a video is asked for and none is loaded.
    Engine::Ref<Gameplay::PreviewHint> PreviewHint; // looked up on first use when not set
    Engine::Ref<Engine::GameObject> HintPreviewRVButton, ExtrasRVButton;
    // The level-end popup's three-stars video and the fail popup's skip video.
    Engine::Ref<Engine::GameObject> ThreeStarsRVButton, SkipLevelRVButton;
    Engine::Ref<Engine::GameObject> LoadingAdTextGameplay, LoadingAdTextLevelEnd, LoadingAdTextLevelFail;

    // The current Time or Moves level has been played on; back then asks before leaving.
    static inline Engine::SceneStatic<bool>& LevelNonDefaultState =
        Gameplay::ScreenEvents::LevelNonDefaultState;
    // The player left a level by back; that level's puzzle-start sound is skipped.
    static inline Engine::SceneStatic<bool>& BackButtonPressed = Gameplay::ScreenEvents::BackButtonPressed;
    // A popup over a Time level holds the countdown (the Time bar reads it).
    static inline Engine::SceneStatic<bool>& StopTimer = Gameplay::ScreenEvents::StopTimer;

    // The level the launch asked for; taken by Start, so a later scene load plays it no more.
    static inline Engine::LaunchStatic<std::optional<LaunchLevel>> LaunchRequest;
    // A screen or popup to open once the launch has chosen its first screen (the command line's
    // --show); a screen other than gameplay is opened instead of the first screen.
    static inline Engine::LaunchStatic<std::optional<ScreenName>> ShowAtLaunch;

    // The advertising controller hears these without knowing this class (Services::AdRequests).
    static inline Engine::Event<NextAction>& ShowInterstitial = Services::AdRequests::ShowInterstitial;
    static inline Engine::Event<NextPopupAction>& ShowPopupInterstitial =
        Services::AdRequests::ShowPopupInterstitial;
    static inline Engine::Event<>& ShowBanner = Services::AdRequests::ShowBanner;
    static inline Engine::Event<>& HideBanner = Services::AdRequests::HideBanner;
    // A rewarded button was pressed and a video is loaded.
    static inline Engine::Event<>& ShowRewarded = Services::AdRequests::ShowRewarded;
    static inline Engine::Event<> ShowRVAdButton;      // the level-end popup was shown
    static inline Engine::Event<> ShowSkipLevelButton; // the level-fail popup was shown
    // The puzzle hears these without knowing this class: they are declared with it (see
    // Gameplay::ScreenEvents) and raised here under the same names.
    static inline Engine::Event<>& HideChallengeTimer = Gameplay::ScreenEvents::HideChallengeTimer;
    static inline Engine::Event<int>& HideDeck = Gameplay::ScreenEvents::HideDeck;
    static inline Engine::Event<>& Menu = Gameplay::ScreenEvents::Menu;
    static inline Engine::Event<int>& LevelBack = Gameplay::ScreenEvents::LevelBack;
    static inline Engine::Event<>& LevelRetry = Gameplay::ScreenEvents::LevelRetry;
    static inline Engine::Event<> BackButtonClicked;
    static inline Engine::Event<>& LevelRestarted = Gameplay::ScreenEvents::LevelRestarted;
    static inline Engine::Event<>& WaitForExtraTime = Gameplay::ScreenEvents::WaitForExtraTime;
    static inline Engine::Event<>& ShowLevelHint = Gameplay::ScreenEvents::ShowLevelHint;
    static inline Engine::Event<>& HideLevelHint = Gameplay::ScreenEvents::HideLevelHint;
    static inline Engine::Event<UIScreen> OnScreenChange;
    // The player accepted the review request; the argument is the level number.
    static inline Engine::Event<int>& ReviewConsentGranted = Services::GooglePlayReview::ReviewConsentGranted;

    // Screen and popup sequences; every wait in them is in real seconds.
    Engine::Routine ShowScreen(int screenID, float delay, float transitionTime);
    Engine::Routine ShowPopupScreen(int screenID, float delay, float transitionTime);
    Engine::Routine HideScreen(int screenID, float delay, float transitionTime);
    Engine::Routine HideScreens(float delay);
    Engine::Routine ShowInterstitialAd(float delay, NextAction nextAction);
    Engine::Routine ShowPopupInterstitialAd(float delay, NextPopupAction nextAction);
    // The popup last brought to the front and not hidden since, if any: what the back key acts on.
    std::optional<UIPopupScreen> ShownPopup() const;
    // A popup that a newer one faded out, back on top at once, taking touches again (the
    // level-end popup after the leaderboard of the level-complete sequence).
    void RestorePopup(UIPopupScreen popup);

    // The advertising controller's hand-over: the ad-break note while an interstitial opens.
    void LoadingInterstitial(float windowDelay);
    void InterstitialOpened();
    // What follows an interstitial (or its absence).
    void InterstitialClosed(NextAction nextAction);
    void PopupInterstitialClosed(NextPopupAction nextAction);

    // Navigation.
    void OnClickLevelButton(int levelID);
    void OnClickButton(int levelID);
    void BackButton();
    void OnClickSetting();
    void OnClickLeaderBoard();
    void OnClickHideLeaderBoard();
    void OnClickHidePopup();
    void OnClickExit();
    void ModeLockScreen(const std::string& modeSelected);
    void OnClickRestart(int LevelID);
    void OnClickQuitTimeModeLevelYes();

    // Around a level: next, back and replay from the level-end popup, the fail popup's retry and
    // skip, the three-stars video, the review request and the mode-unlocked announcement.
    void OnClickNext();
    void OnClickLevelEndBack();
    void OnClickLevelEndRestart();
    void OnClickRVAdButton();
    void OnClickSkipLeveldButton();
    void OnClickRetryLevel();
    void OnClickRateUsYes(int levelID);
    void OnClickRateUsNo();
    void OnClickPlayTimeModeYes();
    void OnClickPlayTimeModeNo();
    // Announces Moves mode when the Time level just completed meets its criterion.
    void IsNewModeUnlocked();

    // The hint button: free once bought for this level and mode, else a hint power-up (saved at
    // once), else a rewarded video. The extras button likewise with the extra time or moves
    // power-ups, in Time and Moves only.
    void OnClickShowHintButton();
    void OnClickHideHintButton();
    void OnClickExtrasRVButton();
    // The note that a video is still loading, rising from the pressed button; the button takes no
    // taps meanwhile. screen: "gameplay", "levelComplete" or "levelFail".
    Engine::Routine ShowLoadingAdText(Engine::Ref<Engine::GameObject> reference, std::string screen);

    // Level flow handlers.
    void LevelStart(int levelID);
    void LevelComplete(int levelID);
    void LevelFail();
    void SetLevelFailScreen();
    void SetLevelFailScreen(int levelID);
    void LevelRetryRewardGained();
    void SkipLevelRewardGained();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    std::string TypeName() const override;

private:
    // The screen or popup with the usual transition, at once.
    void Show(UIScreen screen);
    void Show(UIPopupScreen popup);
    void LeaveForLevelSelection();
    void ChooseFirstScreen();
    Engine::Routine ShowLevelEndPopup();
    void PlayLaunchLevel(const LaunchLevel& request);
    void FadeDeck(float transitionTime);
    Engine::GameObject* ScreenObject(int screenID) const;
    Engine::GameObject* PopupObject(int screenID) const;
    // An index outside the lists is one log line and nothing else.
    bool ValidScreen(int screenID, const char* operation) const;
    bool ValidPopup(int screenID, const char* operation) const;
    Engine::Routine FadeOutPopup(int screenID, float transitionTime);
    // What the back key does while a popup is up; false when the popup has no close control.
    bool BackOnPopup(UIPopupScreen popup);

    // The review request is offered after this completion (level number).
    bool ReviewRequestDue(int levelID) const;
    void ContinueAfterRateUs();

    // Both halves of the class subscribe when enabled: the screens here, the level flows in
    // UIManagerFlows.cpp.
    void SubscribeFlows();
    void UnsubscribeFlows();

    // Popup requests are numbered when their delay is over; one that then waits for other popups
    // to fade gives way to a later one that has already shown or hidden popups. A popup's generation changes
    // with every show and hide, so a fade-out finishing after the popup was shown again leaves it up.
    int _PopupRequests = 0, _PopupActed = 0;
    std::array<int, UIPopupScreenCount> _PopupGeneration{};
    std::optional<int> _ShownPopup;

    Engine::Subscription _LevelStart, _LevelFail, _LevelComplete;
    Engine::Subscription _TimeGameOver, _MovesGameOver, _LevelRetryRewardGained, _SkipLevelRewardGained;
    Engine::Subscription _LoadingInterstitial, _InterstitialOpened, _InterstitialClosed,
        _PopupInterstitialClosed;
};

} // namespace Varnet::UserInterface
