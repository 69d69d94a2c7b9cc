/*
 * Reacts to four static events, subscribed while the component is enabled: two ask whether the
 * button should show, two report a reward that was earned. The visibility checks compare the
 * current level with the saved record and then call Show or Hide, doing nothing in Relax. The star
 * reward is written to the record and saved at once, while the animation, the flag reset and the
 * hiding follow through a shared delayed executer. The skip reward only hides the button and
 * raises its flag for a moment.
 */
#include "ui/RVAdButton.h"

#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "services/ads/AdMobController.h"
#include "ui/UIManager.h"

namespace Varnet::UserInterface {

namespace {

constexpr float RewardDelay = 0.5f;
constexpr float StarAnimationTime = 0.6f;

// The stored stars of the level being played, in the mode being played; null in Relax, and for
// an index the record has no slot for.
int* StoredStars(Save::PlayerData& data, int index) {
    // Callers pass -1 when there is no level manager; it must be turned away before the cast to
    // size_t, where it would become a huge index.
    if (index < 0 || index >= static_cast<int>(Save::PlayerData::LevelSlots)) return nullptr;
    switch (Gameplay::LevelManager::Mode) {
    case Gameplay::Mode::Time:
        return &data.ChallengeModeStars[static_cast<std::size_t>(index)];
    case Gameplay::Mode::Moves:
        return &data.MovesModeStars[static_cast<std::size_t>(index)];
    case Gameplay::Mode::Relax:
        break;
    }
    return nullptr;
}

// Anything but Moves reads the timer bar's count, so the caller rules out Relax first.
int StarsJustGained() {
    return Gameplay::LevelManager::Mode == Gameplay::Mode::Moves
               ? Gameplay::MovesMode::StarsGained.Get()
               : Gameplay::ChallengeModeTimerBar::StarsGained.Get();
}

bool ChallengeMode() {
    return Gameplay::LevelManager::Mode != Gameplay::Mode::Relax;
}

} // namespace

// The executer is made on first use and then kept, so all delayed calls of this component go
// through one object.
Utils::Executer& RVAdButton::Delayed() {
    if (!_DelayedCalls) _DelayedCalls = std::make_unique<Utils::Executer>(this);
    return *_DelayedCalls;
}

void RVAdButton::OnEnable() {
    if (!LevelManager) LevelManager = Engine::FindObjectOfType<Gameplay::LevelManager>();
    _RVRewardGained = Services::AdMobController::RVRewardGained.Subscribe([this] { RewardGained(); });
    _ShowRVAdButton = UIManager::ShowRVAdButton.Subscribe([this] { RVAdButtonVisibility(); });
    _ShowSkipLevelButton = UIManager::ShowSkipLevelButton.Subscribe([this] { SkipLevelButtonVisibility(); });
    _SkipLevelRewardGained =
        Services::AdMobController::SkipLevelRewardGained.Subscribe([this] { SkipLevelRewardGained(); });
    // Each enable starts with both flags down and the button hidden; it appears only when one of
    // the two show events finds a reason.
    RVButtonClicked = false;
    SkipLevelButtonClicked = false;
    Hide();
}

void RVAdButton::OnDisable() {
    _RVRewardGained.Reset();
    _ShowRVAdButton.Reset();
    _ShowSkipLevelButton.Reset();
    _SkipLevelRewardGained.Reset();
}

void RVAdButton::Show() {
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    RVadButtonHidden = false;
}

void RVAdButton::Hide() {
    // Scaling to zero leaves the component enabled, so the subscriptions that OnDisable would drop
    // stay live and can show the button again.
    transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    RVadButtonHidden = true;
}

void RVAdButton::RVAdButtonVisibility() {
    if (!ChallengeMode()) return;
    Save::Game* game = Utils::Persistent::Game();
    const int index = LevelManager ? LevelManager->CurrentLevel : -1;
    // With no slot to read, the stars just gained decide alone. Stored 2 and gained 1 shows the
    // button; stored 3 or gained 3 hides it.
    const int* stored = game != nullptr ? StoredStars(game->Data, index) : nullptr;
    // Offered only while the video would still add a star.
    if ((stored != nullptr && *stored > 2) || StarsJustGained() > 2)
        Hide();
    else
        Show();
}

void RVAdButton::SkipLevelButtonVisibility() {
    if (!ChallengeMode()) return;
    Save::Game* game = Utils::Persistent::Game();
    if (game == nullptr || !LevelManager) {
        Hide();
        return;
    }
    // Unlocked levels are a count and CurrentLevel is an index from zero: with 5 unlocked, index 4
    // shows the button and index 3 hides it.
    const int unlocked = Gameplay::LevelManager::Mode == Gameplay::Mode::Moves
                             ? game->Data.LevelsUnlockedMoves
                             : game->Data.LevelsUnlockedChallenge;
    // Only the newest level of the mode can be skipped: skipping unlocks the next one.
    if (unlocked == LevelManager->CurrentLevel + 1)
        Show();
    else
        Hide();
}

void RVAdButton::RewardGained() {
    RVButtonClicked = true;
    Save::Game* game = Utils::Persistent::Game();
    const int index = LevelManager ? LevelManager->CurrentLevel : -1;
    int* stored = game != nullptr ? StoredStars(game->Data, index) : nullptr;
    // Written and saved now, not with the delayed calls below, so the stars do not depend on this
    // component lasting another half second.
    if (stored != nullptr) {
        *stored = 3;
        game->Save();
    } else {
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
            TypeName(), "three-star reward with no Time or Moves level to give it to (level index " +
                            std::to_string(index) + "); nothing is written"));
    }
    // The three calls share one delay, and each tests this reference because the component may be
    // gone when it runs.
    Engine::Ref<RVAdButton> self = this;
    Delayed().DelayExecute(RewardDelay,
                           [self](const Utils::Executer::Parameters&) {
                               if (self && self->PlayStarAnimation)
                                   self->PlayStarAnimation(StarAnimationTime);
                           },
                           {});
    Delayed().DelayExecute(RewardDelay,
                           [self](const Utils::Executer::Parameters&) {
                               if (self) self->RVButtonClicked = false;
                           },
                           {});
    Delayed().DelayExecute(RewardDelay,
                           [self](const Utils::Executer::Parameters&) {
                               if (self) self->Hide();
                           },
                           {});
}

// Hides at once, unlike the star reward, and changes nothing in the record; the flag alone stays
// up for the half second.
void RVAdButton::SkipLevelRewardGained() {
    Hide();
    SkipLevelButtonClicked = true;
    Engine::Ref<RVAdButton> self = this;
    Delayed().DelayExecute(RewardDelay,
                           [self](const Utils::Executer::Parameters&) {
                               if (self) self->SkipLevelButtonClicked = false;
                           },
                           {});
}

} // namespace Varnet::UserInterface
