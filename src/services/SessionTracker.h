#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneStatic.h"

namespace Varnet::Services {

// Counts app launches in the preference "Session" on its first frame and announces the launch
// number. It counts once per launch, even if the game scene is loaded again.
class SessionTracker : public Engine::Component {
public:
    static inline Engine::Event<int> GameStart; // the launch number, 1 on the first launch

    void Start() override;
    std::string TypeName() const override { return "SessionTracker"; }

    // A new launch for tests (the count is per process).
    static void ResetForTesting() { _Counted = false; }

private:
    static inline Engine::LaunchStatic<bool> _Counted = false;
};

} // namespace Varnet::Services
