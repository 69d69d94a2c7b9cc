#pragma once

#include "platform/core/Event.h"
#include "services/ads/NextAction.h"
#include "services/ads/NextPopupAction.h"

namespace Varnet::Services {

// What the screen manager asks of the advertising controller. Declared here, below the screens,
// so the controller hears them without knowing the screen manager, which raises these under its
// own names (UserInterface::UIManager::ShowInterstitial is this ShowInterstitial).
class AdRequests {
public:
    static inline Engine::Event<NextAction> ShowInterstitial;           // before a screen change
    static inline Engine::Event<NextPopupAction> ShowPopupInterstitial; // before a popup
    static inline Engine::Event<> ShowBanner;                           // the gameplay screen shows
    static inline Engine::Event<> HideBanner;                           // another screen or a popup shows
    static inline Engine::Event<> ShowRewarded; // a rewarded button was pressed and a video is loaded
};

} // namespace Varnet::Services
