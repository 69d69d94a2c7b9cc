#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "utils/Executer.h"

#include <functional>
#include <memory>
#include <string>

namespace Varnet::Gameplay {
class LevelManager;
}

namespace Varnet::UserInterface {

// The level-end button that tops a Time or Moves level up to three stars for a rewarded video,
// and the skip button's flag on the fail popup. It shows only where the video would still add a
// star; when the video pays it writes the three stars, saves, and half a second later lets the
// star display play and hides itself. Showing is scale one, hiding scale zero.
class RVAdButton : public Engine::Component {
public:
    bool RVadButtonHidden = false;       // read by the level-end buttons' animation
    bool RVButtonClicked = false;        // from a paid video until 0.5 s later (the star display reads it)
    bool SkipLevelButtonClicked = false; // the same for the skip reward
    Engine::Ref<Gameplay::LevelManager> LevelManager;
    // The star display's animation (its duration in seconds), called once the stars are won.
    std::function<void(float)> PlayStarAnimation;

    void RVAdButtonVisibility();
    void SkipLevelButtonVisibility();
    void RewardGained();
    void SkipLevelRewardGained();
    void Show();
    void Hide();

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "RVAdButton"; }

private:
    Utils::Executer& Delayed();

    std::unique_ptr<Utils::Executer> _DelayedCalls;
    Engine::Subscription _RVRewardGained, _ShowRVAdButton, _ShowSkipLevelButton, _SkipLevelRewardGained;
};

} // namespace Varnet::UserInterface
