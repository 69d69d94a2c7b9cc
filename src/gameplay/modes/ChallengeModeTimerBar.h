#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneStatic.h"

#include <string>

namespace Varnet::Gameplay {

// The countdown of Time mode. For now only what the board writes and the level manager reads;
// the countdown, the stars and the timeout that raises GameOver come with the Time mode.
class ChallengeModeTimerBar : public Engine::Component {
public:
    static inline Engine::SceneStatic<int> UnfixedPieces = 0; // pieces dealt to the tray, set by the board
    static inline Engine::SceneStatic<int> StarsGained = 0;   // 0-3, read at level completion
    static inline Engine::Event<> GameOver;

    std::string TypeName() const override;
};

} // namespace Varnet::Gameplay
