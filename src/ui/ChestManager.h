#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"
#include "utils/Executer.h"

#include <memory>
#include <string>

namespace Varnet::UserInterface {

class ChestAnimator;
class UIManager;

// The daily-mission chest and the leaderboard chest: each bounces in its popup until tapped,
// opens to show its power-ups, and closes on a second tap. The mission chest only shows what the
// mission already granted; the leaderboard chest grants last week's reward itself. Lives on an
// object that stays active; the popups' parts are given by the scene and may be missing.
class ChestManager : public Engine::Component {
public:
    Engine::Ref<UserInterface::UIManager> UIManager;
    std::string PowerUp; // "hint", "time" or "moves": what the mission chest shows
    Engine::Ref<ChestAnimator> DMAnimator, LBAnimator;
    Engine::Ref<Engine::GameObject> DMGlow, LBGlow, DMChest, LBChest, DMHeading, LBHeading;
    Engine::Ref<Engine::GameObject> DMPowerUpHint, DMPowerUpTime, DMPowerUpMoves;
    Engine::Ref<Engine::GameObject> LBPowerUpHint, LBPowerUpTime, LBPowerUpMoves;
    Engine::Ref<Engine::Text> LBPowerUpHintText, LBPowerUpTimeText, LBPowerUpMovesText;
    Engine::Ref<Engine::Text> DMTapToOpenText, LBTapToOpenText;
    Engine::Ref<Engine::Text> LBRankText; // "You finished 2nd last week"
    bool DMIsChestRevealed = false, LBIsChestRevealed = false;
    bool DMIsChestOpened = false, LBIsChestOpened = false;

    // powerUp: "hint", "time" or "moves", already granted by the mission.
    void ShowDMChest(const std::string& powerUp);
    // Grants last week's top-three reward, then shows the chest; the main menu follows it.
    void ShowLBChest();
    // chest: "DM" or "LB".
    void ShowChest(const std::string& chest, const std::string& powerUp);
    void RevealItems(const std::string& chest);
    void HidePowerUps(const std::string& chest);
    Engine::Routine RevealAnimation(Engine::Ref<Engine::GameObject> powerup, Engine::Vector3 end);
    void ShowPowerUps(const Engine::Ref<Engine::GameObject>& powerup);

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "ChestManager"; }

private:
    struct Parts;
    Parts PartsOf(const std::string& chest);
    Engine::Routine ChestSequence(std::string chest);
    void Open(const std::string& chest);
    void Close(const std::string& chest);
    Utils::Executer& Delayed();

    std::unique_ptr<Utils::Executer> _Delayed;
};

} // namespace Varnet::UserInterface
