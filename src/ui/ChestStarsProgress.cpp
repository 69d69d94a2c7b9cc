/*
 * Credits newly won stars to the save, flies them into the chest bar, reveals a chest when the bar
 * is full, and finally gives the level-end buttons back. CheckChestStarsProgress and RewardGained
 * update the save first and then start StarsAnimation, which goes on to CheckLB or to the chest
 * reveal. From the reveal on, Update waits for taps: one runs OpenChest, a later one CloseChest,
 * which rejoins CheckLB. LevelStart has to run before the completion, because the gain is measured
 * against the best it records.
 */
#include "ui/ChestStarsProgress.h"

#include "ui/IconFlight.h"

#include "effects/LevelEndButtonsAnimation.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ModeProgress.h"
#include "gameplay/modes/ModeStars.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Pointer.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "save/Game.h"
#include "save/MotionPreference.h"
#include "save/Persistent.h"
#include "services/SoundManager.h"
#include "services/ads/AdMobController.h"
#include "ui/ChestAnimator.h"
#include "ui/LeaderBoard.h"
#include "ui/UIManager.h"
#include "utils/GraphicFade.h"

#include <algorithm>

namespace Varnet::UserInterface {

namespace {

constexpr float StarGap = 0.3f;      // between one star's take-off and the next
constexpr float AfterStars = 1.0f;   // after the last star, before the chest or the leaderboard
constexpr float StarSpeed = 1000.0f; // canvas units a second
constexpr float Arrived = 10.0f;
constexpr float ScaleTime = 0.2f;
constexpr float GlowTurnSpeed = 20.0f; // degrees a second
constexpr float LeaderBoardShown = 3.0f;
constexpr float PopupTime = 0.2f;
constexpr float ButtonsDelay = 0.6f;

int PopupIndex(UIPopupScreen popup) {
    return static_cast<int>(popup);
}

void SetScale(const Engine::Ref<Engine::GameObject>& object, float scale) {
    if (!object) return;
    // A tween still running on this transform would overwrite the scale on its next step, so it is
    // stopped first.
    Engine::Tweens::Kill(object->transform());
    object->transform()->SetLocalScale({scale, scale, scale});
}

// The count label is the icon's first child.
void SetLabelScale(const Engine::Ref<Engine::GameObject>& icon, float scale) {
    if (!icon || icon->transform()->childCount() == 0) return;
    icon->transform()->GetChild(0)->SetLocalScale({scale, scale, scale});
}

void PlaySound(Services::AudioType type) {
    if (auto* sound = Engine::FindObjectOfType<Services::SoundManager>()) sound->PlayAudio(type);
}

int StarsOfThisPlay() {
    return Gameplay::ModeStars::Gained(Gameplay::LevelManager::Mode);
}

} // namespace

Utils::Executer& ChestStarsProgress::Delayed() {
    if (!_Delayed) _Delayed = std::make_unique<Utils::Executer>(this);
    return *_Delayed;
}

void ChestStarsProgress::OnEnable() {
    // The callbacks capture this, so their handles are members that OnDisable resets; events then
    // no longer reach a disabled component.
    _LevelStart = Gameplay::LevelManager::LevelStart.Subscribe([this](int id) { LevelStart(id); });
    _LevelComplete = Gameplay::LevelManager::LevelComplete.Subscribe([this](int) { LevelComplete(); });
    _RVRewardGained = Services::AdMobController::RVRewardGained.Subscribe([this] { RewardGained(); });
}

void ChestStarsProgress::OnDisable() {
    _LevelStart.Reset();
    _LevelComplete.Reset();
    _RVRewardGained.Reset();
}

void ChestStarsProgress::Start() {
    HidePowerUps();
    if (PowerUpHint) {
        PowerupsStartPosition = PowerUpHint->transform()->position();
        _HintRestLocal = PowerUpHint->transform()->localPosition();
    }
    SetScale(Star1, 0.0f);
    SetScale(Star2, 0.0f);
    SetScale(Star3, 0.0f);
    PowerupGrantedHint = PowerupGrantedTime = PowerupGrantedMoves = false;
    ChestStarsCriteria = ChestTable::Criteria();
    GetDependencies();
    // The bar shows where the player stands even before the first completion fills it.
    if (const Save::Game* game = Utils::Persistent::Game())
        SetBar(std::max(0, game->Data.CurrentStars), TargetOf(game->Data.ChestNumber));
}

void ChestStarsProgress::GetDependencies() {
    // Only empty references are looked up. Those given by the scene are kept, and a later call can
    // still find what was missing earlier.
    if (!UIManager) UIManager = Engine::FindObjectOfType<UserInterface::UIManager>(true);
    if (!LeaderBoard) LeaderBoard = Engine::FindObjectOfType<UserInterface::LeaderBoard>(true);
    if (!LevelEndButtonsAnimation && LevelEndGO)
        LevelEndButtonsAnimation =
            LevelEndGO->GetComponentInChildren<Effects::LevelEndButtonsAnimation>(true);
    if (!LevelEndButtonsAnimation)
        LevelEndButtonsAnimation = Engine::FindObjectOfType<Effects::LevelEndButtonsAnimation>(true);
    if (!Animator && Chest) Animator = Chest->GetComponent<ChestAnimator>();
}

int ChestStarsProgress::TargetOf(int chestNumber) const {
    // Chest k sits at index k - 1, and numbers below 1 are read as chest 1. Chest 8 reads index 7,
    // which holds 9; chest 113 lies past the 112 entries, so ChestTable::Target computes it as 12.
    // The same fallback answers while the table is still empty.
    const std::size_t index = static_cast<std::size_t>(std::max(1, chestNumber) - 1);
    if (index < ChestStarsCriteria.size()) return ChestStarsCriteria[index];
    return ChestTable::Target(chestNumber);
}

Engine::Transform* ChestStarsProgress::FindNamed(Engine::Transform* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        Engine::Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == name) return child;
        if (Engine::Transform* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}

void ChestStarsProgress::LevelStart(int levelID) {
    // The event's number is one higher than the index used to look up stored stars: 5 becomes 4.
    LevelID = levelID - 1;
    // Forgets the previous level's best, or a reward on this level could be paid from the wrong
    // starting point.
    _BestAtLevelEnd.reset();
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    if (mode == Gameplay::Mode::Relax) return;
    // Read at the start, before this play can raise the stored best; read at completion, it could
    // already include the improvement.
    if (const Save::Game* game = Utils::Persistent::Game())
        PreviousStars = Gameplay::ModeProgress::StoredStars(game->Data, mode, LevelID);
}

void ChestStarsProgress::LevelComplete() {
    // CheckLB is what turns the buttons back on, so a path through the sequence has to end there.
    SetButtonsInteractable(false);
}

void ChestStarsProgress::RepairRecord() {
    Save::Game* game = Utils::Persistent::Game();
    if (game == nullptr) return;
    for (const std::string& change :
         ChestTable::Repair(game->Data, Gameplay::ModeProgress::TotalStars(game->Data)))
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped(TypeName(), change));
}

void ChestStarsProgress::CheckChestStarsProgress() {
    GetDependencies();
    Save::Game* game = Utils::Persistent::Game();
    if (game == nullptr) {
        // Nothing to count the stars into: the popup's buttons must still come back.
        StartCoroutine(StarsAnimation(0));
        return;
    }
    // Comes before CurrentStars and ChestNumber are read, since the bar and the target are taken
    // from them. A count of -2, for instance, becomes 0 first.
    RepairRecord();
    Save::PlayerData& data = game->Data;
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    // Only the improvement counts: a play worth 3 after a best of 1 gains 2, and a play worth 1
    // after a best of 2 gains 0.
    StarsGained =
        mode == Gameplay::Mode::Relax ? 0 : ChestTable::StarsGained(StarsOfThisPlay(), PreviousStars);
    _BestAtLevelEnd = Gameplay::ModeProgress::StoredStars(data, mode, LevelID);
    // The bar is set to the count before the gain, because each landing star adds one to it. The
    // save takes the whole gain at once, before the animation starts.
    SetBar(data.CurrentStars, TargetOf(data.ChestNumber));
    data.CurrentStars += StarsGained;
    data.LBPlayerStars += StarsGained;
    if (StarsGained > 0) game->Save();
    StartCoroutine(StarsAnimation(StarsGained));
}

void ChestStarsProgress::RewardGained() {
    SetButtonsInteractable(false);
    GetDependencies();
    Save::Game* game = Utils::Persistent::Game();
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    int gain = 0;
    if (game != nullptr && mode != Gameplay::Mode::Relax) {
        RepairRecord();
        // The video button raises the stored best to three on the same event; the best the
        // level-end popup found is the one that counts, whoever heard the reward first.
        const int best =
            _BestAtLevelEnd.value_or(Gameplay::ModeProgress::StoredStars(game->Data, mode, LevelID));
        // With a best of 1 the reward pays 2. Storing 3 afterwards makes a second reward on the
        // same level pay 0.
        gain = std::max(0, 3 - best);
        _BestAtLevelEnd = 3;
        SetBar(game->Data.CurrentStars, TargetOf(game->Data.ChestNumber));
        game->Data.CurrentStars += gain;
        if (gain > 0) game->Save();
    }
    // Runs even with a gain of 0, since the buttons were switched off above and the end of CheckLB
    // brings them back.
    StartCoroutine(StarsAnimation(gain));
}

void ChestStarsProgress::SetBar(int value, int maximum) {
    _BarValue = value;
    _BarMaximum = maximum;
    if (Slider) {
        Slider->SetMaxValue(static_cast<float>(maximum));
        Slider->SetValueWithoutNotify(static_cast<float>(value));
    }
    if (TextChestProgress)
        TextChestProgress->SetText(std::to_string(value) + " / " + std::to_string(maximum));
}

// The count goes on past a full bar, so a surplus star still shows in the text.
void ChestStarsProgress::ChangeProgressBarText() {
    // At 5 / 6, two landing stars make the text read 6 / 6 and then 7 / 6. The count comes from
    // _BarValue, so it works without a slider too.
    SetBar(_BarValue + 1, _BarMaximum);
}

Engine::Routine ChestStarsProgress::StarsAnimation(int starsGained) {
    const Engine::Ref<Engine::GameObject> stars[] = {Star1, Star2, Star3};
    const int flying = std::clamp(starsGained, 0, 3);
    for (int i = 0; i < flying; ++i) {
        StartCoroutine(Animation(stars[i], i + 1));
        co_await Engine::WaitForSeconds(i + 1 < flying ? StarGap : AfterStars);
    }
    if (flying == 0) co_await Engine::WaitForSeconds(AfterStars);

    Save::Game* game = Utils::Persistent::Game();
    // The gain is already in CurrentStars. With 5 stars before, a gain of 2 and a target of 6, the
    // total of 7 reveals the chest; a total of 5 would go straight to CheckLB.
    if (game == nullptr || game->Data.CurrentStars < TargetOf(game->Data.ChestNumber)) {
        StartCoroutine(CheckLB(starsGained));
        co_return;
    }
    if (UIManager)
        UIManager->StartCoroutine(
            UIManager->ShowPopupScreen(PopupIndex(UIPopupScreen::ChestReveal), 0.0f, PopupTime));
    if (Animator) Animator->Reset();
    if (TapToOpenText) TapToOpenText->SetText("");
    SetScale(Chest, 1.0f);
    SetScale(Glow, 0.0f);
    co_await Engine::WaitForSeconds(1.0f);

    if (Glow) Engine::Tweens::Scale(Glow->transform(), 1.0f, 0.1f);
    if (TapToOpenText) Engine::UiTweens::TypeText(TapToOpenText.Get(), "Tap to open", 0.5f);
    co_await Engine::WaitForSeconds(1.0f);

    if (Animator) Animator->SetBool("ChestBouncing", true);
    // From here Update accepts a tap. No wait follows, so the rewards and their flags are in place
    // before the chest can be opened.
    IsChestRevealed = true;
    game = Utils::Persistent::Game();
    if (game == nullptr) co_return;
    Save::PlayerData& data = game->Data;
    // The rewards and the price both depend on ChestNumber, so it is raised last. With 7 stars on
    // chest 1 the target is 6: 1 star is left over and the bar starts chest 2 at 1 / 9.
    RewardPowerUpsGranted();
    data.CurrentStars -= TargetOf(data.ChestNumber);
    data.ChestNumber += 1;
    game->Save();
    // Behind the chest the bar already counts towards the next one.
    SetBar(data.CurrentStars, TargetOf(data.ChestNumber));
}

Engine::Routine ChestStarsProgress::Animation(Engine::Ref<Engine::GameObject> star, int number) {
    if (!star) co_return;
    // The star is moved away and has to be put back here for its next flight. Without a slider the
    // goal is home itself, so the star counts where it stands.
    const Engine::Vector3 home = star->transform()->position();
    const Engine::Vector3 goal = Slider ? Slider->transform()->position() : home;
    co_await Engine::WaitForSeconds(0.2f);
    if (!star) co_return;
    // Under reduced motion the star fades in and out where it is, over the flight's own time, so
    // the bar still counts it when it would have arrived.
    const bool still = Save::MotionPreference::Reduced();
    Utils::GraphicFade::Alphas alphas;
    if (still) {
        // The time the flight would have taken: 510 units, less the 10 that count as arrival,
        // gives 500 / 1000 = 0.5 seconds. A star already within 10 units gets 0, not a negative
        // time.
        const float flight = std::max(Engine::Vector3::Distance(home, goal) - Arrived, 0.0f) / StarSpeed;
        SetScale(star, 1.0f);
        Utils::GraphicFade::In(star.Get(), std::max(flight, ScaleTime));
        co_await Engine::WaitForSeconds(flight);
        if (!star) co_return;
        alphas = Utils::GraphicFade::Out(star.Get(), ScaleTime);
    } else {
        Engine::Tweens::Scale(star->transform(), 1.0f, ScaleTime);
        // Steps are speed times frame time, so the flight lasts about as long at different frame
        // rates, and MoveTowards does not pass the goal.
        while (star && Engine::Vector3::Distance(star->transform()->position(), goal) > Arrived) {
            star->transform()->SetPosition(Engine::Vector3::MoveTowards(
                star->transform()->position(), goal, StarSpeed * Engine::Time::deltaTime()));
            co_await Engine::NextFrame{};
        }
        if (!star) co_return;
        Engine::Tweens::Scale(star->transform(), 0.0f, ScaleTime);
    }
    ChangeProgressBarText();
    PlaySound(number == 1 ? Services::AudioType::Star1
                          : (number == 2 ? Services::AudioType::Star2 : Services::AudioType::Star3));
    co_await Engine::WaitForSeconds(0.2f);
    if (!star) co_return;
    if (still) {
        // At zero scale the star stays hidden while its alphas are put back for the next flight.
        SetScale(star, 0.0f);
        Utils::GraphicFade::Restore(alphas);
    }
    star->transform()->SetPosition(home);
    co_await Engine::WaitForSeconds(0.3f);
}

// The last stage, reached straight from StarsAnimation or through CloseChest. With stars gained
// the leaderboard comes first and adds about 3.6 seconds (0.3 + 3 + 0.3); with none, the buttons
// return at once.
Engine::Routine ChestStarsProgress::CheckLB(int starsGained) {
    if (starsGained > 0) {
        if (LeaderBoard) LeaderBoard->DisplayLB();
        co_await Engine::WaitForSeconds(0.3f);
        if (UIManager) {
            UIManager->LevelCompleteLB = true;
            UIManager->CurrentPopupScreen = UIPopupScreen::LeaderBoard;
            UIManager->StartCoroutine(
                UIManager->ShowPopupScreen(PopupIndex(UIPopupScreen::LeaderBoard), 0.0f, PopupTime));
            // Inside the sequence the leaderboard closes by itself.
            if (UIManager->LBCloseButton)
                UIManager->LBCloseButton->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        }
        if (LeaderBoard) {
            LeaderBoard->ShowingLB = true;
            LeaderBoard->LBScroll = false;
        }
        co_await Engine::WaitForSeconds(LeaderBoardShown);
        if (UIManager)
            UIManager->StartCoroutine(
                UIManager->HideScreen(PopupIndex(UIPopupScreen::LeaderBoard), 0.0f, PopupTime));
        if (LeaderBoard) LeaderBoard->ShowingLB = false;
        if (UIManager) {
            UIManager->RestorePopup(UIPopupScreen::LevelEnd);
        } else if (LevelEndGO) {
            if (auto* group = LevelEndGO->GetComponent<Engine::CanvasGroup>()) {
                // A tween still running on the group would go on changing the alpha after it is
                // set.
                Engine::Tweens::Kill(group);
                group->SetAlpha(1.0f);
            }
        }
        co_await Engine::WaitForSeconds(0.3f);
    }
    if (UIManager) UIManager->IsNewModeUnlocked();
    GetDependencies();
    if (LevelEndButtonsAnimation) LevelEndButtonsAnimation->PlayButtonsAnimation(ButtonsDelay);
    SetButtonsInteractable(true);
}

// Adds the current chest's power-ups to the save data and leaves the saving to the caller. Chest
// 12 is fifth in the second run, so it grants 2 hints, 0 time and 2 moves; the time flag turns
// false and RevealItems leaves that icon hidden.
void ChestStarsProgress::RewardPowerUpsGranted() {
    Save::Game* game = Utils::Persistent::Game();
    if (game == nullptr) return;
    const ChestTable::Rewards rewards = ChestTable::RewardsOf(game->Data.ChestNumber);
    game->Data.PowerUpHint += rewards.Hint;
    game->Data.PowerUpTime += rewards.Time;
    game->Data.PowerUpMoves += rewards.Moves;
    if (PowerUpHintText) PowerUpHintText->SetText("+" + std::to_string(rewards.Hint));
    if (PowerUpTimeText) PowerUpTimeText->SetText("+" + std::to_string(rewards.Time));
    if (PowerUpMovesText) PowerUpMovesText->SetText("+" + std::to_string(rewards.Moves));
    PowerupGrantedHint = rewards.Hint != 0;
    PowerupGrantedTime = rewards.Time != 0;
    PowerupGrantedMoves = rewards.Moves != 0;
}

void ChestStarsProgress::SetPowerupPositions() {
    // Turns the stored local place into a world position through the card's present transform;
    // without a parent the last known position stays.
    if (PowerUpHint && _HintRestLocal)
        if (Engine::Transform* card = PowerUpHint->transform()->parent())
            PowerupsStartPosition = card->TransformPoint(*_HintRestLocal);
    ChestTable::Rewards granted{PowerupGrantedHint ? 1 : 0, PowerupGrantedTime ? 1 : 0,
                                PowerupGrantedMoves ? 1 : 0};
    // The row spreads over the canvas's width, as the popup is laid out on it.
    int width = 1080;
    if (PowerUpHint)
        if (auto* canvas = PowerUpHint->GetComponentInParent<Engine::Canvas>())
            width = static_cast<int>(canvas->rootCanvas()->size().x);
    // On a canvas 1080 wide, three icons land at 216, 0 and -216, hint and moves alone at 108 and
    // -108, and a single kind at the centre.
    const ChestTable::Landing offsets = ChestTable::LandingOffsets(granted, width);
    HintPosition = PowerupsStartPosition + Engine::Vector3{offsets.Hint, 0.0f, 0.0f};
    TimePosition = PowerupsStartPosition + Engine::Vector3{offsets.Time, 0.0f, 0.0f};
    MovesPosition = PowerupsStartPosition + Engine::Vector3{offsets.Moves, 0.0f, 0.0f};
}

void ChestStarsProgress::RevealItems() {
    // Hides all three first, so a kind granted by the last chest but not by this one does not stay
    // on screen.
    HidePowerUps();
    SetPowerupPositions();
    const Engine::Vector3 from = Chest ? Chest->transform()->position() : PowerupsStartPosition;
    const struct {
        bool Granted;
        Engine::Ref<Engine::GameObject> Icon;
        Engine::Vector3 End;
    } icons[] = {{PowerupGrantedHint, PowerUpHint, HintPosition},
                 {PowerupGrantedTime, PowerUpTime, TimePosition},
                 {PowerupGrantedMoves, PowerUpMoves, MovesPosition}};
    for (const auto& icon : icons) {
        if (!icon.Granted || !icon.Icon) continue;
        icon.Icon->transform()->SetPosition(from);
        StartCoroutine(RevealAnimation(icon.Icon, icon.End));
    }
}

Engine::Routine ChestStarsProgress::RevealAnimation(Engine::Ref<Engine::GameObject> powerup,
                                                    Engine::Vector3 end) {
    co_await IconFlight::Fly(powerup, end);
    if (!powerup) co_return;
    SetScale(powerup, 1.0f);
    SetLabelScale(powerup, 1.0f);
}

void ChestStarsProgress::HidePowerUps() {
    for (const auto& icon : {PowerUpHint, PowerUpTime, PowerUpMoves}) {
        SetScale(icon, 0.0f);
        SetLabelScale(icon, 0.0f);
    }
}

std::vector<Engine::Button*> ChestStarsProgress::Buttons() const {
    std::vector<Engine::Button*> buttons;
    for (const auto& button : LevelCompleteButtons)
        if (button) buttons.push_back(button.Get());
    // A given list wins even when its entries are all empty; the search by name runs only when no
    // list was given.
    if (!LevelCompleteButtons.empty() || !LevelEndGO) return buttons;
    if (Engine::Transform* row = FindNamed(LevelEndGO->transform(), "Buttons"))
        buttons = row->gameObject()->GetComponentsInChildren<Engine::Button>(true);
    return buttons;
}

void ChestStarsProgress::SetButtonsInteractable(bool on) {
    for (Engine::Button* button : Buttons())
        button->SetInteractable(on);
}

void ChestStarsProgress::OpenChest() {
    if (TapToOpenText) {
        // The prompt may still be typing itself out and would write over the cleared text.
        Engine::Tweens::Kill(TapToOpenText.Get());
        TapToOpenText->SetText("");
    }
    if (Animator) Animator->SetBool("ChestOpened", true);
    if (Glow) Engine::Tweens::Scale(Glow->transform(), 0.0f, 0.2f);
    // Cleared at once so that another tap cannot open the chest again. IsChestOpened is set a
    // second later, and until then Update ignores taps.
    IsChestRevealed = false;
    RevealItems();
    Delayed().DelayExecute(1.0f,
                           [this](const Utils::Executer::Parameters&) {
                               if (TapToOpenText)
                                   Engine::UiTweens::TypeText(TapToOpenText.Get(), "Tap to continue", 0.5f);
                               IsChestOpened = true;
                           },
                           {});
}

void ChestStarsProgress::CloseChest() {
    // Cleared first, so the next tap does not start CheckLB a second time for the same chest.
    IsChestOpened = false;
    StartCoroutine(CheckLB(StarsGained));
    if (UIManager)
        UIManager->StartCoroutine(
            UIManager->HideScreen(PopupIndex(UIPopupScreen::ChestReveal), 0.0f, PopupTime));
    HidePowerUps();
}

void ChestStarsProgress::Update() {
    if (IsChestRevealed) {
        if (Glow)
            Glow->transform()->SetEulerZ(Glow->transform()->eulerZ() +
                                         GlowTurnSpeed * Engine::Time::deltaTime());
        // The two stages exclude each other, so one press cannot open and close the chest in the
        // same frame.
        if (Engine::Pointer::IsDown()) OpenChest();
    } else if (IsChestOpened && Engine::Pointer::IsDown()) {
        CloseChest();
    }
}

} // namespace Varnet::UserInterface
