#pragma once

#include "platform/core/SceneStatic.h"

#include <optional>
#include <string>

namespace Varnet::Services {

// The sound switch as the preference store keeps it, under "isSound": 1 plays the effects, 0 keeps
// them silent. The player record keeps the same choice (PlayerData::GameSoundsEnabled); the switch
// writes both, so the two only part when one of the files was damaged or edited by hand.
class SoundPreference {
public:
    // On unless the store holds 0. A value that is neither 0 nor 1 (a 7, a text) plays as on, with
    // one warning per run for each such value; it is left in the store as it is.
    static bool Read();
    static void Write(bool on);

    // Forgets which odd value was last reported, so a test can see its line again.
    static void ResetWarningForTesting();

private:
    static inline Engine::LaunchStatic<std::optional<std::string>> _Reported;
};

} // namespace Varnet::Services
