#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace Varnet::Gameplay {

// The hint preview over the board. For now only the flag the selector reads and the events the
// modes hear; the preview itself comes with the hints.
class PreviewHint : public Engine::Component {
public:
    // Raised when the extras icon reaches its bar: apply the extra moves or time then.
    static inline Engine::Event<> RewardGainedMoves;
    static inline Engine::Event<> RewardGainedTime;
    // A hint or extras reward was delivered (level index).
    static inline Engine::Event<int> HintPowerUpConsumed;
    static inline Engine::Event<int> TimePowerUpConsumed;
    static inline Engine::Event<int> MovesPowerUpConsumed;

    bool PreviewingHint = false; // the solved picture is showing; the board takes no input

    std::string TypeName() const override { return "PreviewHint"; }
};

} // namespace Varnet::Gameplay
