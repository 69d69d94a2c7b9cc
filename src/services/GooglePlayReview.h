#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/services/ReviewService.h"

#include <optional>
#include <string>

namespace Varnet::Services {

// The store's review prompt after a completed level. One review request is prepared per launch
// and spent on the first completion that qualifies: a returning player ("Session" at least 2) who
// agreed in the game's rate-us popup, not yet asked this launch, on a level the frequency setting
// picks. A failed request leaves the prompt off for the rest of the launch.
class GooglePlayReview : public Engine::Component {
public:
    // Raised with true when the review flow is launched; the advertising controller then holds
    // its interstitials until the next level starts.
    static inline Engine::Event<bool> ReviewAppFlowLaunched;
    // The player said yes in the rate-us popup (level ID). Declared here, below the screens, and
    // raised by the screen manager under the same name.
    static inline Engine::Event<int> ReviewConsentGranted;

    std::optional<Engine::ReviewInfo> PlayReviewInfo;
    bool ReviewFlowReady = false;

    // The frequency rule alone: 0 never passes, otherwise levels that are multiples of it.
    static bool FrequencyAllows(int levelID, int rateUsFrequency);

    void AskForReview(int levelID);
    Engine::Routine RequestFlow();
    Engine::Routine LaunchFlow();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    std::string TypeName() const override { return "GooglePlayReview"; }

private:
    static void Log(const std::string& message);

    Engine::Subscription _LevelComplete, _ReviewConsentGranted;
};

} // namespace Varnet::Services
