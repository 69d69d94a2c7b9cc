#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/ChestTable.h"
#include "utils/Executer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Varnet::Effects {
class LevelEndButtonsAnimation;
}

namespace Varnet::UserInterface {

class ChestAnimator;
class LeaderBoard;
class UIManager;

// The stars of a Time or Moves completion flying into the chest bar on the level-end popup, the
// star chest that opens when the bar is full, and the leaderboard step after it. It lives on an
// object that stays active for the whole scene (it must hear every level start); the bar, the
// stars and the chest popup are scene objects it is given, and any of them may be missing.
// While it runs the level-end buttons take no taps; they come back, animated in, at its end.
class ChestStarsProgress : public Engine::Component {
public:
    Engine::Ref<UserInterface::UIManager> UIManager;
    Engine::Ref<UserInterface::LeaderBoard> LeaderBoard;
    Engine::Ref<Effects::LevelEndButtonsAnimation> LevelEndButtonsAnimation;
    Engine::Ref<ChestAnimator> Animator;
    // Given by the scene, or else every Button under the level-end popup's "Buttons".
    std::vector<Engine::Ref<Engine::Button>> LevelCompleteButtons;
    Engine::Ref<Engine::GameObject> LevelEndGO;
    Engine::Ref<Engine::Slider> Slider;
    Engine::Ref<Engine::GameObject> Star1, Star2, Star3;
    Engine::Ref<Engine::GameObject> Glow, Chest;
    Engine::Ref<Engine::GameObject> PowerUpHint, PowerUpTime, PowerUpMoves;
    Engine::Ref<Engine::Text> TextChestProgress, TapToOpenText;
    Engine::Ref<Engine::Text> PowerUpHintText, PowerUpTimeText, PowerUpMovesText;
    Engine::Vector3 HintPosition, TimePosition, MovesPosition;
    Engine::Vector3 PowerupsStartPosition;
    std::vector<int> ChestStarsCriteria;
    int PreviousStars = 0;
    int LevelID = 0;
    int StarsGained = 0;
    bool IsChestRevealed = false, IsChestOpened = false;
    bool PowerupGrantedTime = false, PowerupGrantedHint = false, PowerupGrantedMoves = false;

    // Run right after the level-end popup is shown.
    void CheckChestStarsProgress();
    // The three-stars video paid: tops the level up to three stars, once.
    void RewardGained();
    void LevelStart(int levelID);
    void LevelComplete();

    // The target of a chest, from the table built on the first frame.
    int TargetOf(int chestNumber) const;
    // The first object named `name` anywhere under `root` (inactive ones too), depth first: the
    // level-end popup may keep its rows inside a card.
    static Engine::Transform* FindNamed(Engine::Transform* root, const std::string& name);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "ChestStarsProgress"; }

private:
    Engine::Routine StarsAnimation(int starsGained);
    Engine::Routine Animation(Engine::Ref<Engine::GameObject> star, int number);
    Engine::Routine CheckLB(int starsGained);
    Engine::Routine RevealAnimation(Engine::Ref<Engine::GameObject> powerup, Engine::Vector3 end);
    void GetDependencies();
    void RepairRecord();
    void SetBar(int value, int maximum);
    void ChangeProgressBarText();
    void RewardPowerUpsGranted();
    void SetPowerupPositions();
    void RevealItems();
    void HidePowerUps();
    void SetButtonsInteractable(bool on);
    std::vector<Engine::Button*> Buttons() const;
    void OpenChest();
    void CloseChest();
    Utils::Executer& Delayed();

    Engine::Subscription _LevelStart, _LevelComplete, _RVRewardGained;
    std::unique_ptr<Utils::Executer> _Delayed;
    // The level's stored best as the level-end popup found it; the three-stars video pays up to
    // three from there, whichever of the reward's listeners writes the three first.
    std::optional<int> _BestAtLevelEnd;
    int _BarValue = 0, _BarMaximum = 0;
    // The hint icon's place on its card; the row's centre is found from it at each reveal, so a
    // screen that changed size since the first frame still gets the row where the card is now.
    std::optional<Engine::Vector3> _HintRestLocal;
};

} // namespace Varnet::UserInterface
