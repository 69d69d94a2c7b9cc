#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

#include <string>

namespace Engine {
class GameObject;
class Slider;
} // namespace Engine

namespace Varnet::Gameplay {

// How far the player is from opening the next mode, on the level-selection screen: a bar and an
// "n / m" text, for Time mode the Relax levels cleared out of the number it needs, for Moves mode
// the Time levels cleared. It follows the mode last asked about and every completed level.
class TimeLockSlider : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> Slider;
    Engine::Ref<Engine::GameObject> Text; // carries the "n / m" text
    std::string ModeButtonClicked;        // "time" or "moves": the last mode asked about

    // "time" or "moves" sets the bar from the save and the settings; any other text leaves the bar
    // as it is. Either way the text then shows the bar's value and maximum.
    void SetText(const std::string& mode);

    // A number as the text shows it: whole numbers without a fraction ("4"), others as short as
    // they read back exactly ("4.5").
    static std::string FormatNumber(float value);
    // A lock criterion as a whole number of levels, truncated; one that is not a number or lies
    // outside int's range is logged and replaced by `fallback`.
    static int Criterion(const char* name, float value, int fallback);

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "TimeLockSlider"; }

private:
    Engine::Subscription _LevelCompleted;
    Engine::Subscription _ModeButtonClicked;
};

} // namespace Varnet::Gameplay
