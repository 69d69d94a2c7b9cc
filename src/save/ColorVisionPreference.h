#pragma once

#include <optional>
#include <string>

#include "colors/ColorVision.h"
#include "platform/core/SceneStatic.h"

namespace Varnet::Save {

// The player's colour-vision mode, kept in the preference store under PrefConsts::COLOUR_VISION
// (the save file does not carry it). Read again at every level built, so a change applies from
// the next board on.
class ColorVisionPreference {
public:
    // The stored mode; Normal when none is stored. A value that names no mode also plays as
    // Normal, with one warning per run for each such value (it is left in the store as it is).
    static Colors::ColorVision Read();
    static void Write(Colors::ColorVision vision);

    // Forgets which unknown value was last reported, so a test can see its line again.
    static void ResetWarningForTesting();

private:
    // The unknown value last warned about, for this run.
    static inline Engine::LaunchStatic<std::optional<std::string>> _Reported;
};

} // namespace Varnet::Save
