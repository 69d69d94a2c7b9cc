#pragma once

#include "platform/core/Event.h"

namespace Varnet::Gameplay {

// Rewards the advertising controller pays for the puzzle's own buttons. Declared here, below the
// services, so the hint button hears them without knowing the controller, which raises these
// under its own names (Services::AdMobController::HintRewardGained is this HintRewardGained).
class AdRewards {
public:
    static inline Engine::Event<> HintRewardGained;   // a video for the hint was watched to the end
    static inline Engine::Event<> ExtrasRewardGained; // a video for extra time or moves was watched
    // A rewarded video closed without paying (closed early, or it failed to show): whatever waited
    // for its reward goes on without it.
    static inline Engine::Event<> RewardedClosedUnpaid;
};

} // namespace Varnet::Gameplay
