#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Varnet::UserInterface {

// The weekly ranking of the player against the simulated roster: set up once per launch, shown
// in its popup with the podium, the rows around the player and the time left in the week.
class LeaderBoard : public Engine::Component {
public:
    bool ShowingLB = false; // the popup is visible: the countdown is refreshed
    bool LBScroll = false;  // the list may be scrolled by hand after the automatic scroll

    // The weekly and daily set-up; runs once per launch, before the screen manager's start-up
    // decides whether last week earned the leaderboard chest. A second call does nothing.
    void InitializeLB();
    void DisplayLB();
    void SnapToPlayer();

    std::string TypeName() const override { return "LeaderBoard"; }
};

} // namespace Varnet::UserInterface
