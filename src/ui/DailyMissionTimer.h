#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>

namespace Varnet::Save {
class Game;
}

namespace Varnet::UserInterface {

// Runs the daily mission's 24-hour countdown on the record, in play as well as on the menu, and
// carries it across restarts: every 30 s (and on quit) it stores the time of day, and at the next
// start it takes off the time the app was closed. The menu deals with a mission whose time ran out.
class DailyMissionTimer : public Engine::Component {
public:
    Engine::Ref<Save::Game> Game;
    // The current mission's time ran out and the menu has not dealt with it yet.
    bool TimeEnded = false;
    float SaveInterval = 30.0f;

    void CalculateTimeLeft();
    // Stores the time of day and the day of the month with the whole record.
    void SaveGame();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    std::string TypeName() const override { return "DailyMissionTimer"; }

private:
    Save::Game* GameOrNull();
    Engine::Routine SaveEvery();

    double _Remaining = 0.0; // the countdown at full precision; the record holds it as a float
};

} // namespace Varnet::UserInterface
