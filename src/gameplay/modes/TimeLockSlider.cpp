/*
 * Shows the progress towards a mode's lock on a slider and in a text. Completed levels and mode
 * buttons both send a mode string to SetText while the component is enabled. For "time" and
 * "moves" it takes the goal from the settings through Criterion and the progress from the save,
 * then writes the slider's two numbers out with FormatNumber.
 */
#include "gameplay/modes/TimeLockSlider.h"

#include "gameplay/level/LevelManager.h"
#include "gameplay/level/LevelSelectionEvents.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "save/Persistent.h"

#include <climits>
#include <cmath>
#include <locale>
#include <sstream>

namespace Varnet::Gameplay {

void TimeLockSlider::OnEnable() {
    _LevelCompleted =
        LevelManager::LevelCompleted.Subscribe([this](const std::string& mode) { SetText(mode); });
    _ModeButtonClicked =
        LevelSelectionEvents::ModeButtonClicked.Subscribe([this](const std::string& mode) { SetText(mode); });
}

void TimeLockSlider::OnDisable() {
    _LevelCompleted.Reset();
    _ModeButtonClicked.Reset();
}

std::string TimeLockSlider::FormatNumber(float value) {
    // The size limit keeps the cast within long long; larger whole numbers go to the stream, which
    // writes 2e9 as "2e+09".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9f)
        return std::to_string(static_cast<long long>(value));
    // The classic locale, so a comma-decimal phone still writes "4.5".
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

int TimeLockSlider::Criterion(const char* name, float value, int fallback) {
    // The float bounds of int: INT_MAX itself is not a float, the next float up is 2^31.
    if (std::isfinite(value) && value > -2147483904.0f && value < 2147483648.0f)
        return static_cast<int>(value);
    // NaN, the infinities and values beyond int all end here, because casting them to int is
    // undefined.
    Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
        "TimeLockSlider", std::string("setting ") + name + " is " + FormatNumber(value) +
                              ", not a number of levels; " + std::to_string(fallback) + " is used instead"));
    return fallback;
}

void TimeLockSlider::SetText(const std::string& mode) {
    ModeButtonClicked = mode;
    const auto settings = Utils::Persistent::GameData();
    const Save::Game* game = Utils::Persistent::Game();
    if (Slider && (mode == "time" || mode == "moves")) {
        const bool time = mode == "time";
        // Needed only for its initial criteria, which serve as the fallbacks.
        const GameData defaults;
        const int maximum =
            time ? Criterion("TimeModeLevelLockCriteria", settings->TimeModeLevelLockCriteria,
                             static_cast<int>(defaults.TimeModeLevelLockCriteria))
                 : Criterion("MovesModeLevelLockCriteria", settings->MovesModeLevelLockCriteria,
                             static_cast<int>(defaults.MovesModeLevelLockCriteria));
        // Without a save one level counts as unlocked, which the subtraction below shows as 0.
        const int unlocked = game == nullptr ? 1
                             : time          ? game->Data.LevelsUnlocked
                                             : game->Data.LevelsUnlockedChallenge;
        Slider->SetMaxValue(static_cast<float>(maximum));
        // The newest unlocked level is not cleared yet, so 5 unlocked levels show as 4.
        Slider->SetValue(static_cast<float>(unlocked) - 1.0f);
    }
    if (!Slider || !Text) return;
    // Read back from the slider, not from the locals above, so for any other mode the text repeats
    // what the bar already holds.
    if (auto* text = Text->GetComponent<Engine::Text>())
        text->SetText(FormatNumber(Slider->value()) + " / " + FormatNumber(Slider->maxValue()));
}

} // namespace Varnet::Gameplay
